#pragma once

#include "foundation/common_framework/http/YbCommHttp.h"
#include "foundation/common_framework/http/YbCommHttpDelegate.h"

#include <QString>

#include <memory>
#include <mutex>

// A GET of one address for a source delegate, which receives the whole body at the end (and,
// when asked, progress on the way) with the download object as the request, so it can read the
// save path. The object carries the path but writes nothing itself.
class CmObjSmallFileDownload : public YbCommHttp, public YbCommHttpDelegate {
public:
    // initWithDelegate:timeoutSeconds:url:savePath:onlyDelegateDownloadEnd:. With
    // onlyDelegateDownloadEnd the source delegate is never asked for header fields or a body.
    static std::shared_ptr<CmObjSmallFileDownload> create(std::weak_ptr<YbCommHttpDelegate> sourceDelegate,
                                                          double timeoutSeconds, const QString& url,
                                                          const QString& savePath, bool onlyDelegateDownloadEnd);

    // Also pass responses and data chunks to the source delegate as they arrive.
    void alsoDelegateReceiveDataProcess(bool deliver);

    QString downDestURL() const;
    void setDownDestURL(const QString& url);
    QString downSavePath() const;
    void setDownSavePath(const QString& path);

    QString targetURLOfCommHttp(YbCommHttp& http) override;
    QString methodOfCommHttp(YbCommHttp& http) override;
    QMap<QString, QString> allHTTPHeaderFieldsOfCommHttp(YbCommHttp& http) override;
    QByteArray transferDataOfCommHttp(YbCommHttp& http) override;
    void commHttpDidCommWithResponeHeader(YbCommHttp& http, const std::optional<YbHttpURLResponse>& response,
                                          const QByteArray& responseData) override;
    void commHttpDidFailToComm(YbCommHttp& http) override;
    void commHttpDidReceiveResponse(YbCommHttp& http, const YbHttpURLResponse& response) override;
    void commHttpDidReceiveData(YbCommHttp& http, const QByteArray& chunk, std::int64_t expectedContentLength,
                                const QByteArray& receivedData) override;

protected:
    YbCommHttpDelegate* ownDelegate() override { return this; }

private:
    CmObjSmallFileDownload(std::weak_ptr<YbCommHttpDelegate> sourceDelegate, double timeoutSeconds, const QString& url,
                           const QString& savePath, bool onlyDelegateDownloadEnd);

    // The source delegate when it is still there and, for progress, when progress was asked.
    std::shared_ptr<YbCommHttpDelegate> source(bool forProgress = false) const;

    const std::weak_ptr<YbCommHttpDelegate> m_sourceDelegate;
    const bool m_onlyNotifyAtEnd;
    mutable std::mutex m_mutex;
    QString m_destURL;       // guarded by m_mutex
    QString m_savePath;      // guarded by m_mutex
    bool m_progress = false; // guarded by m_mutex
};
