#include "RecordingCommHttpDelegate.h"

#include "platform/DispatchQueue.h"

void RecordingCommHttpDelegate::record(const QString& call, bool isResult)
{
    std::lock_guard lock(m_mutex);
    m_calls << call;
    if (isResult && !platform::DispatchQueue::main()->isCurrent())
        m_allOnMain = false;
}

QString RecordingCommHttpDelegate::targetURLOfCommHttp(YbCommHttp& http)
{
    record(QStringLiteral("url?"), false);
    if (onTargetURLAsked)
        onTargetURLAsked();
    return url ? *url : YbCommHttpDelegate::targetURLOfCommHttp(http);
}

QString RecordingCommHttpDelegate::methodOfCommHttp(YbCommHttp& http)
{
    record(QStringLiteral("method?"), false);
    return method ? *method : YbCommHttpDelegate::methodOfCommHttp(http);
}

QMap<QString, QString> RecordingCommHttpDelegate::allHTTPHeaderFieldsOfCommHttp(YbCommHttp&)
{
    record(QStringLiteral("headers?"), false);
    return headerFields;
}

QByteArray RecordingCommHttpDelegate::transferDataOfCommHttp(YbCommHttp&)
{
    record(QStringLiteral("body?"), false);
    return body;
}

void RecordingCommHttpDelegate::commHttpDidCommWithResponeHeader(YbCommHttp&,
                                                                 const std::optional<YbHttpURLResponse>& response,
                                                                 const QByteArray& responseData)
{
    {
        std::lock_guard lock(m_mutex);
        m_response = response;
        m_data = responseData;
    }
    record(QStringLiteral("finish"), true);
}

void RecordingCommHttpDelegate::commHttpDidFailToComm(YbCommHttp&)
{
    record(QStringLiteral("fail"), true);
}

void RecordingCommHttpDelegate::commHttpDidReceiveResponse(YbCommHttp&, const YbHttpURLResponse&)
{
    record(QStringLiteral("response"), true);
}

void RecordingCommHttpDelegate::commHttpDidReceiveData(YbCommHttp&, const QByteArray&, std::int64_t expectedContentLength,
                                                       const QByteArray& receivedData)
{
    {
        std::lock_guard lock(m_mutex);
        m_lastProgress = {expectedContentLength, receivedData.size()};
    }
    record(QStringLiteral("data"), true);
}

QStringList RecordingCommHttpDelegate::calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

bool RecordingCommHttpDelegate::resultsOnMainThread() const
{
    std::lock_guard lock(m_mutex);
    return m_allOnMain;
}

std::optional<YbHttpURLResponse> RecordingCommHttpDelegate::finishedResponse() const
{
    std::lock_guard lock(m_mutex);
    return m_response;
}

QByteArray RecordingCommHttpDelegate::finishedData() const
{
    std::lock_guard lock(m_mutex);
    return m_data;
}

std::pair<std::int64_t, qsizetype> RecordingCommHttpDelegate::lastProgress() const
{
    std::lock_guard lock(m_mutex);
    return m_lastProgress;
}
