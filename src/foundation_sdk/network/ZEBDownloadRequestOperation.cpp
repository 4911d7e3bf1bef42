#include "foundation_sdk/network/ZEBDownloadRequestOperation.h"

#include "foundation/category/DataDigestExt.h"
#include "foundation/network/URLErrors.h"

#include "foundation_sdk/log/ZEBLog.h"

#include "platform/Sandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The request URL's last path component as a file name inside the target folder: decoded,
// with no path separator left, and never "." or "..".
QString downloadFileNameForUrl(const QUrl& url)
{
    const QStringList segments = url.path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts);
    QString name = segments.isEmpty() ? QString() : QUrl::fromPercentEncoding(segments.last().toUtf8());
    name.replace(u'/', u'_').replace(u'\\', u'_').replace(QChar(0), u'_');
    if (name.isEmpty() || name == u"." || name == u"..")
        return QStringLiteral("download");
    return name;
}

platform::Error downloadError(ZEBDownloadRequestOperation::ErrorCode code, const QString& description)
{
    return platform::Error::make(ZEBDownloadRequestOperation::kErrorDomain, code, description);
}

} // namespace

ZEBDownloadRequestOperation::Ptr ZEBDownloadRequestOperation::initWithRequest(HTTPRequest request, const QUrl& target,
                                                                            bool shouldResume)
{
    return initWithRequest(std::move(request), target.isLocalFile() ? target.toLocalFile() : target.path(),
                           shouldResume);
}

ZEBDownloadRequestOperation::Ptr ZEBDownloadRequestOperation::initWithRequest(HTTPRequest request,
                                                                            const QString& targetPath,
                                                                            bool shouldResume)
{
    QString path = targetPath;
    if (path.startsWith(u"file"))
        path = QUrl(path).toLocalFile();
    if (QFileInfo(path).isDir())
        path = QDir(path).filePath(downloadFileNameForUrl(request.url));

    auto transfer = HTTPRequestOperation::create(std::move(request));
    // A download is bytes, not JSON: any content type, statuses 200 to 299.
    transfer->setResponseSerializer(std::make_shared<HTTPResponseSerializer>());
    auto operation = std::make_shared<ZEBDownloadRequestOperation>(transfer, shouldResume);
    operation->m_targetPath = path;

    const QString temporary = operation->tempPath();
    if (temporary.isNull())
        return nullptr;
    operation->updateByteStartRangeForRequest();
    // Made when missing; an existing file is cut only once a reply says where its bytes start.
    QFile file(temporary);
    if (!file.open(QIODevice::ReadWrite))
        return nullptr;
    file.close();
    ZEB_LOG_INFO(u"%@", temporary);

    std::weak_ptr<ZEBDownloadRequestOperation> weak = operation;
    HTTPRequestOperation::Stream stream;
    stream.headerFields = [weak] {
        const Ptr self = weak.lock();
        return self ? self->headerFieldsForSending() : HTTPHeaderFields();
    };
    stream.response = [weak](const HTTPResponse& response) {
        if (const Ptr self = weak.lock())
            self->didReceiveResponse(response);
    };
    stream.data = [weak](const QByteArray& data) {
        if (const Ptr self = weak.lock())
            self->didReceiveData(data);
    };
    transfer->setStream(std::move(stream));
    return operation;
}

ZEBDownloadRequestOperation::ZEBDownloadRequestOperation(HTTPRequestOperation::Ptr transfer, bool shouldResume)
    : ZEBHTTPRequestOperation(std::move(transfer))
    , m_shouldResume(shouldResume)
{
}

ZEBDownloadRequestOperation::~ZEBDownloadRequestOperation() = default;

ZEBDownloadRequestOperation::Ptr ZEBDownloadRequestOperation::downloadSelf() const
{
    return std::static_pointer_cast<ZEBDownloadRequestOperation>(self());
}

QString ZEBDownloadRequestOperation::targetPath() const
{
    std::lock_guard lock(m_mutex);
    return m_targetPath;
}

void ZEBDownloadRequestOperation::setTargetPath(const QString& path)
{
    std::lock_guard lock(m_mutex);
    m_targetPath = path;
}

QString ZEBDownloadRequestOperation::tempPath() const
{
    const QString target = targetPath();
    if (target.isEmpty())
        return {};
    const QString folder = cacheFolder();
    if (folder.isNull())
        return {};
    return QDir(folder).filePath(md5StringForString(target));
}

void ZEBDownloadRequestOperation::setShouldOverwrite(bool overwrite)
{
    std::lock_guard lock(m_mutex);
    m_shouldOverwrite = overwrite;
}

bool ZEBDownloadRequestOperation::shouldOverwrite() const
{
    std::lock_guard lock(m_mutex);
    return m_shouldOverwrite;
}

void ZEBDownloadRequestOperation::setDeleteTempFileOnCancel(bool deleteOnCancel)
{
    std::lock_guard lock(m_mutex);
    m_deleteTempFileOnCancel = deleteOnCancel;
}

bool ZEBDownloadRequestOperation::isDeletingTempFileOnCancel() const
{
    std::lock_guard lock(m_mutex);
    return m_deleteTempFileOnCancel;
}

void ZEBDownloadRequestOperation::setProgressiveDownloadProgressBlock(ProgressiveDownloadProgressBlock block)
{
    std::lock_guard lock(m_mutex);
    m_progressBlock = std::move(block);
}

void ZEBDownloadRequestOperation::setProgressiveDownloadCallbackQueue(platform::DispatchQueuePtr queue)
{
    std::lock_guard lock(m_mutex);
    m_progressQueue = std::move(queue);
}

bool ZEBDownloadRequestOperation::updateByteStartRangeForRequest()
{
    if (!m_shouldResume)
        return false;
    const quint64 size = fileSizeForPath(tempPath());
    std::lock_guard lock(m_mutex);
    if (size <= 1) {
        m_rangeStart.reset();
        return false;
    }
    // The last byte on disk is asked for again, so a partial reply always carries a byte.
    m_rangeStart = qint64(size - 1);
    return true;
}

platform::Status ZEBDownloadRequestOperation::deleteTempFile()
{
    const QString path = tempPath();
    std::lock_guard lock(m_mutex);
    QFile file(path);
    if (path.isNull() || !file.exists() || file.remove())
        return {};
    return platform::Error::make(kErrorDomain, CannotWriteTemporaryFile, file.errorString());
}

void ZEBDownloadRequestOperation::pause()
{
    transfer()->pause();
    updateByteStartRangeForRequest();
}

void ZEBDownloadRequestOperation::resume()
{
    transfer()->resume();
}

QVariant ZEBDownloadRequestOperation::responseObject() const
{
    std::lock_guard lock(m_mutex);
    return m_responseObject;
}

std::optional<platform::Error> ZEBDownloadRequestOperation::fileError() const
{
    std::lock_guard lock(m_mutex);
    return m_fileError;
}

std::optional<platform::Error> ZEBDownloadRequestOperation::error() const
{
    if (std::optional<platform::Error> file = fileError())
        return file;
    return ZEBHTTPRequestOperation::error();
}

std::optional<std::pair<qint64, qint64>> ZEBDownloadRequestOperation::partialReplyRange(const QString& field)
{
    if (!field.startsWith(u"bytes"))
        return std::nullopt;
    static const QRegularExpression separators(QStringLiteral("[ \\-/]"));
    const QStringList pieces = field.split(separators);
    if (pieces.size() != 4)
        return std::nullopt;
    return std::pair(pieces[1].toLongLong(), pieces[3].toLongLong());
}

QString ZEBDownloadRequestOperation::cacheFolder()
{
    // Looked up each time: the folder follows the sandbox when its root moves.
    const QString folder = QDir(platform::Sandbox::tmpDirectory()).filePath(QStringLiteral("Incomplete"));
    if (!QDir().mkpath(folder)) {
        ZEB_LOG_ERROR(u"Failed to create cache directory at %@", folder);
        return {};
    }
    return folder;
}

QString ZEBDownloadRequestOperation::md5StringForString(const QString& text)
{
    return md5String(text.toUtf8());
}

QList<int> ZEBDownloadRequestOperation::acceptableStatusCodes()
{
    QList<int> codes;
    for (int code = 200; code <= 299; ++code)
        codes.append(code);
    codes.append(416);
    return codes;
}

quint64 ZEBDownloadRequestOperation::fileSizeForPath(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? quint64(info.size()) : 0;
}

HTTPHeaderFields ZEBDownloadRequestOperation::headerFieldsForSending()
{
    std::lock_guard lock(m_mutex);
    m_requestedOffset = m_rangeStart.value_or(0);
    if (!m_rangeStart)
        return {};
    return {{QStringLiteral("Range"), QStringLiteral("bytes=%1-").arg(*m_rangeStart)}};
}

void ZEBDownloadRequestOperation::failLocked(platform::Error error)
{
    if (!m_fileError)
        m_fileError = std::move(error);
}

void ZEBDownloadRequestOperation::didReceiveResponse(const HTTPResponse& response)
{
    m_file.close();
    m_statusCode = response.statusCode;
    m_acceptingData = false;
    const QString lengthText = response.valueForHTTPHeaderField(QStringLiteral("Content-Length"));
    m_announcedLength = lengthText.isNull() ? -1 : lengthText.toLongLong();
    qint64 expected = m_announcedLength;
    qint64 start = 0;
    if (response.statusCode == 206) {
        if (const auto range = partialReplyRange(response.valueForHTTPHeaderField(QStringLiteral("Content-Range")))) {
            start = range->first;
            expected = range->second;
        }
        if (start != m_requestedOffset) {
            // Bytes for another place than asked for would leave a hole or overwrite good ones.
            std::lock_guard lock(m_mutex);
            failLocked(downloadError(UnexpectedContentRange,
                                     QStringLiteral("partial reply at byte %1, asked for %2").arg(start).arg(m_requestedOffset)));
            return;
        }
    } else if (response.statusCode != 200) {
        return;
    }
    start = std::max<qint64>(start, 0);
    m_totalBytesReadPerDownload = 0;
    m_offsetContentLength = start;
    m_totalContentLength = expected;
    if (response.statusCode < 200 || response.statusCode > 299)
        return;

    const QString path = tempPath();
    m_file.setFileName(path);
    bool opened = m_file.open(start > 0 ? QIODevice::ReadWrite | QIODevice::Append
                                        : QIODevice::WriteOnly | QIODevice::Truncate);
    if (opened && start > 0 && m_file.size() != start)
        opened = m_file.resize(start) && m_file.seek(start);
    if (!opened) {
        std::lock_guard lock(m_mutex);
        failLocked(downloadError(CannotWriteTemporaryFile, m_file.errorString()));
        m_file.close();
        return;
    }
    m_acceptingData = true;
}

void ZEBDownloadRequestOperation::didReceiveData(const QByteArray& data)
{
    if (!m_acceptingData)
        return; // an unaccepted reply writes nothing
    if (m_file.write(data) != data.size()) {
        std::lock_guard lock(m_mutex);
        failLocked(downloadError(CannotWriteTemporaryFile, m_file.errorString()));
        m_acceptingData = false;
        return;
    }
    m_totalBytesReadPerDownload += data.size();

    ProgressiveDownloadProgressBlock block;
    platform::DispatchQueuePtr queue;
    {
        std::lock_guard lock(m_mutex);
        block = m_progressBlock;
        queue = m_progressQueue ? m_progressQueue : platform::DispatchQueue::main();
    }
    if (!block)
        return;
    const qint64 read = m_totalBytesReadPerDownload;
    const qint64 announced = m_announcedLength;
    const qint64 forFile = read + m_offsetContentLength;
    const qint64 fileLength = m_totalContentLength;
    queue->async([block = std::move(block), self = downloadSelf(), bytes = qint64(data.size()), read, announced,
                  forFile, fileLength] { block(self, bytes, read, announced, forFile, fileLength); });
}

void ZEBDownloadRequestOperation::transferDidFinish()
{
    m_file.close();
    const bool cancelled = isCancelled();
    const std::optional<platform::Error> transferError = ZEBHTTPRequestOperation::error();
    const QString temporary = tempPath();
    std::lock_guard lock(m_mutex);
    if (m_responseObject.isValid())
        return;
    if (cancelled) {
        if (m_deleteTempFileOnCancel && QFile::exists(temporary) && !QFile::remove(temporary))
            failLocked(downloadError(CannotWriteTemporaryFile, QStringLiteral("cannot remove %1").arg(temporary)));
        return;
    }
    if (m_statusCode == 416) {
        // Nothing to resume from: the next attempt starts at 0.
        QFile::remove(temporary);
        m_rangeStart.reset();
        failLocked(downloadError(RangeNotSatisfiable, QStringLiteral("range not satisfiable")));
        return;
    }
    if (transferError || m_fileError)
        return;
    if (m_shouldOverwrite)
        QFile::remove(m_targetPath);
    QFile file(temporary);
    if (!file.rename(m_targetPath)) {
        failLocked(downloadError(CannotWriteTemporaryFile, file.errorString()));
        return;
    }
    m_responseObject = m_targetPath;
}
