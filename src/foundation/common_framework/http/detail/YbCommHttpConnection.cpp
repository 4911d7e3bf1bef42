#include "foundation/common_framework/http/detail/YbCommHttpConnection.h"

#include "foundation/detail/ReplyErrors.h"
#include "foundation/network/TrustedCertificates.h"
#include "foundation/network/URLErrors.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

YbHttpURLResponse responseOf(const QNetworkReply& reply)
{
    YbHttpURLResponse response;
    response.url = reply.url();
    response.statusCode = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.headerFields = reply.rawHeaderPairs();
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    response.expectedContentLength = length.isValid() ? length.toLongLong() : -1;
    return response;
}

} // namespace

YbCommHttpConnection::YbCommHttpConnection(Events events) : m_events(std::move(events))
{
    // The watchdog of YbCommHttp is the only time-out; certificates are verified as always.
    m_manager.setTransferTimeout(0);
}

YbCommHttpConnection::~YbCommHttpConnection()
{
    m_cancelled = true;
    if (m_reply) {
        m_reply->disconnect();
        m_reply->abort();
        delete m_reply;
    }
}

void YbCommHttpConnection::start(const QUrl& url, const QString& method, const QMap<QString, QString>& headerFields,
                                 const QByteArray& body)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(0);
    request.setSslConfiguration(TrustedCertificates::sslConfiguration());
    for (auto it = headerFields.cbegin(); it != headerFields.cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    m_reply = m_manager.sendCustomRequest(request, method.toUtf8(), body);
    QObject::connect(m_reply, &QNetworkReply::metaDataChanged, &m_manager, [this] { onMetaDataChanged(); });
    QObject::connect(m_reply, &QNetworkReply::readyRead, &m_manager, [this] { onReadyRead(); });
    QObject::connect(m_reply, &QNetworkReply::finished, &m_manager, [this] { onFinished(); });
    QObject::connect(m_reply, &QNetworkReply::sslErrors, &m_manager,
                     [this](const QList<QSslError>& errors) { m_sslErrors = errors; });
}

void YbCommHttpConnection::cancel()
{
    m_cancelled = true;
    QMetaObject::invokeMethod(&m_manager, [this] { abortNow(); }, Qt::QueuedConnection);
}

void YbCommHttpConnection::abortNow()
{
    if (m_reply)
        m_reply->abort();
}

void YbCommHttpConnection::onMetaDataChanged()
{
    if (!m_cancelled && m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        m_events.response(responseOf(*m_reply));
}

void YbCommHttpConnection::onReadyRead()
{
    const QByteArray chunk = m_reply->readAll();
    if (!m_cancelled && !chunk.isEmpty())
        m_events.data(chunk);
}

void YbCommHttpConnection::onFinished()
{
    if (m_cancelled)
        return;
    onReadyRead();
    if (m_cancelled)
        return;
    // Any HTTP status means the transfer itself completed.
    const bool completed = m_reply->error() == QNetworkReply::NoError
                           || m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (completed) {
        m_events.finished();
        return;
    }
    // The watchdog is the only time-out, so a cancellation here is never one of ours.
    const qint64 code = foundation::detail::urlErrorCode(m_reply->error(), false, m_sslErrors);
    m_events.failed(URLErrors::make(code, m_reply->url()));
}
