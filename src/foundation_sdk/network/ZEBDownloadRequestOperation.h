#pragma once

#include "foundation_sdk/network/ZEBHTTPRequestOperation.h"

#include "platform/Result.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QUrl>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

// Downloads one URL into a file, streaming: the bytes go into a temporary file ("Incomplete"
// under the sandbox's tmp, named by the MD5 of the target path) and, once the download has
// finished without error, the file is moved to the target path, which becomes the response
// object. With resuming on, a later download to the same target continues the temporary file
// with a Range request, in this process or a later one.
//
// A partial reply (206) is taken only when it starts at the offset asked for; one starting
// anywhere else fails the download and leaves the temporary file as it was. A 416 fails it and
// removes the temporary file, so the next attempt starts at 0.
//
// The progress block runs on its queue (the main queue unless set), never on the network
// thread. Thread-safe.
class ZEBDownloadRequestOperation final : public ZEBHTTPRequestOperation {
public:
    using Ptr = std::shared_ptr<ZEBDownloadRequestOperation>;
    // The operation; the bytes of this chunk; the bytes this response has brought so far; the
    // length it announced (-1: none); the bytes of the file so far; the expected file length.
    using ProgressiveDownloadProgressBlock =
        std::function<void(const Ptr& operation, qint64 bytes, qint64 totalBytes, qint64 totalBytesExpected,
                           qint64 totalBytesReadForFile, qint64 totalBytesExpectedToReadForFile)>;

    static inline const QString kErrorDomain = QStringLiteral("tovane.sdk.ZEBDownloadRequestOperationErrorDomain");
    enum ErrorCode { UnexpectedContentRange = 1, CannotWriteTemporaryFile = 2, RangeNotSatisfiable = 416 };

    // The target is a path, a "file" URL text or a file URL; a folder there means the file of
    // the request URL's last path component (reduced to a safe name) inside it. None when the
    // temporary folder or file cannot be made.
    static Ptr initWithRequest(HTTPRequest request, const QString& targetPath, bool shouldResume);
    static Ptr initWithRequest(HTTPRequest request, const QUrl& target, bool shouldResume);
    ~ZEBDownloadRequestOperation() override;

    QString targetPath() const;
    void setTargetPath(const QString& path);
    // The temporary file of the current target; a null text without one.
    QString tempPath() const;
    bool shouldResume() const { return m_shouldResume; }

    // Configure before the operation starts.
    void setShouldOverwrite(bool overwrite);
    bool shouldOverwrite() const;
    void setDeleteTempFileOnCancel(bool deleteOnCancel);
    bool isDeletingTempFileOnCancel() const;
    void setProgressiveDownloadProgressBlock(ProgressiveDownloadProgressBlock block);
    void setProgressiveDownloadCallbackQueue(platform::DispatchQueuePtr queue);

    qint64 totalContentLength() const { return m_totalContentLength; }
    qint64 offsetContentLength() const { return m_offsetContentLength; }
    qint64 totalBytesReadPerDownload() const { return m_totalBytesReadPerDownload; }

    // Asks, for the next sending, for the bytes from the last one on disk on ("bytes=<size-1>-")
    // when resuming and the temporary file holds 2 bytes or more; answers whether it does.
    bool updateByteStartRangeForRequest();
    // Removes the temporary file; true when there is none or it went.
    platform::Status deleteTempFile();

    // Drops the running transfer and asks for the missing bytes when resumed.
    void pause();
    void resume();

    // The target path once the file is there; nothing before.
    QVariant responseObject() const override;
    // The file step's error when there is one, else the request's.
    std::optional<platform::Error> error() const override;
    std::optional<platform::Error> fileError() const;

    // "Incomplete" under the sandbox's tmp, created when missing; a null text when it cannot be.
    static QString cacheFolder();
    static QString md5StringForString(const QString& text);
    static QList<int> acceptableStatusCodes();
    // The size of the file; 0 when there is none.
    static quint64 fileSizeForPath(const QString& path);
    // A partial reply's first byte and the file's total length from its "Content-Range"
    // ("bytes a-b/total"); nothing when the field has another shape.
    static std::optional<std::pair<qint64, qint64>> partialReplyRange(const QString& field);

    // The constructor is for initWithRequest(); make_shared needs it public.
    ZEBDownloadRequestOperation(HTTPRequestOperation::Ptr transfer, bool shouldResume);

protected:
    void transferDidFinish() override;

private:
    Ptr downloadSelf() const;
    // Network thread.
    HTTPHeaderFields headerFieldsForSending();
    void didReceiveResponse(const HTTPResponse& response);
    void didReceiveData(const QByteArray& data);
    // m_mutex held.
    void failLocked(platform::Error error);

    const bool m_shouldResume;

    mutable std::mutex m_mutex;
    QString m_targetPath;                              // guarded by m_mutex
    bool m_shouldOverwrite = false;                    // guarded by m_mutex
    bool m_deleteTempFileOnCancel = false;             // guarded by m_mutex
    std::optional<qint64> m_rangeStart;                // guarded by m_mutex
    std::optional<platform::Error> m_fileError;        // guarded by m_mutex
    QVariant m_responseObject;                         // guarded by m_mutex
    ProgressiveDownloadProgressBlock m_progressBlock;  // guarded by m_mutex
    platform::DispatchQueuePtr m_progressQueue;        // guarded by m_mutex

    std::atomic<qint64> m_totalContentLength{0};
    std::atomic<qint64> m_offsetContentLength{0};
    std::atomic<qint64> m_totalBytesReadPerDownload{0};

    // Network thread only.
    QFile m_file;
    qint64 m_requestedOffset = 0;
    qint64 m_announcedLength = -1;
    int m_statusCode = 0;
    bool m_acceptingData = false;
};
