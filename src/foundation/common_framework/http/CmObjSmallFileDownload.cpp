#include "foundation/common_framework/http/CmObjSmallFileDownload.h"

std::shared_ptr<CmObjSmallFileDownload> CmObjSmallFileDownload::create(std::weak_ptr<YbCommHttpDelegate> sourceDelegate,
                                                                       double timeoutSeconds, const QString& url,
                                                                       const QString& savePath,
                                                                       bool onlyDelegateDownloadEnd)
{
    return std::shared_ptr<CmObjSmallFileDownload>(
        new CmObjSmallFileDownload(std::move(sourceDelegate), timeoutSeconds, url, savePath, onlyDelegateDownloadEnd));
}

CmObjSmallFileDownload::CmObjSmallFileDownload(std::weak_ptr<YbCommHttpDelegate> sourceDelegate, double timeoutSeconds,
                                               const QString& url, const QString& savePath, bool onlyDelegateDownloadEnd)
    : YbCommHttp(std::weak_ptr<YbCommHttpDelegate>(), timeoutSeconds, false)
    , m_sourceDelegate(std::move(sourceDelegate))
    , m_onlyNotifyAtEnd(onlyDelegateDownloadEnd)
    , m_destURL(url)
    , m_savePath(savePath)
{
}

void CmObjSmallFileDownload::alsoDelegateReceiveDataProcess(bool deliver)
{
    {
        std::lock_guard lock(m_mutex);
        m_progress = deliver;
    }
    delegateReceiveDataProcess(deliver);
}

QString CmObjSmallFileDownload::downDestURL() const
{
    std::lock_guard lock(m_mutex);
    return m_destURL;
}

void CmObjSmallFileDownload::setDownDestURL(const QString& url)
{
    std::lock_guard lock(m_mutex);
    m_destURL = url;
}

QString CmObjSmallFileDownload::downSavePath() const
{
    std::lock_guard lock(m_mutex);
    return m_savePath;
}

void CmObjSmallFileDownload::setDownSavePath(const QString& path)
{
    std::lock_guard lock(m_mutex);
    m_savePath = path;
}

std::shared_ptr<YbCommHttpDelegate> CmObjSmallFileDownload::source(bool forProgress) const
{
    if (forProgress) {
        std::lock_guard lock(m_mutex);
        if (!m_progress)
            return nullptr;
    }
    return m_sourceDelegate.lock();
}

QString CmObjSmallFileDownload::targetURLOfCommHttp(YbCommHttp&)
{
    return downDestURL();
}

QString CmObjSmallFileDownload::methodOfCommHttp(YbCommHttp&)
{
    return QStringLiteral("GET");
}

QMap<QString, QString> CmObjSmallFileDownload::allHTTPHeaderFieldsOfCommHttp(YbCommHttp&)
{
    const auto delegate = m_onlyNotifyAtEnd ? nullptr : source();
    return delegate ? delegate->allHTTPHeaderFieldsOfCommHttp(*this) : QMap<QString, QString>();
}

QByteArray CmObjSmallFileDownload::transferDataOfCommHttp(YbCommHttp&)
{
    const auto delegate = m_onlyNotifyAtEnd ? nullptr : source();
    return delegate ? delegate->transferDataOfCommHttp(*this) : QByteArray();
}

void CmObjSmallFileDownload::commHttpDidCommWithResponeHeader(YbCommHttp&,
                                                              const std::optional<YbHttpURLResponse>& response,
                                                              const QByteArray& responseData)
{
    if (const auto delegate = source())
        delegate->commHttpDidCommWithResponeHeader(*this, response, responseData);
}

void CmObjSmallFileDownload::commHttpDidFailToComm(YbCommHttp&)
{
    if (const auto delegate = source())
        delegate->commHttpDidFailToComm(*this);
}

void CmObjSmallFileDownload::commHttpDidReceiveResponse(YbCommHttp&, const YbHttpURLResponse& response)
{
    if (const auto delegate = source(true))
        delegate->commHttpDidReceiveResponse(*this, response);
}

void CmObjSmallFileDownload::commHttpDidReceiveData(YbCommHttp&, const QByteArray& chunk,
                                                    std::int64_t expectedContentLength, const QByteArray& receivedData)
{
    if (const auto delegate = source(true))
        delegate->commHttpDidReceiveData(*this, chunk, expectedContentLength, receivedData);
}
