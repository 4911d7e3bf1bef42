#include "message/net/detail/TransferSupport.h"

#include "platform/Clock.h"
#include "platform/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <future>

namespace media_transfer {

namespace {

constexpr int kStatusOK = 200;

} // namespace

void configureClient(BaseHTTPRequestOperationManager& client)
{
    client.requestSerializer().setTimeoutInterval(kTransferTimeoutSeconds);
    client.requestSerializer().setHTTPShouldHandleCookies(false);
}

QString serverBase(const QString& domain)
{
    QString base = BaseHTTPRequestOperationManager::baseURLFromHost(domain).toString();
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

BaseHTTPRequestOperationManager::HeaderBlock sessionCookie(const QString& sid)
{
    return [sid](const HTTPHeaderFields& fields) {
        HTTPHeaderFields withCookie = fields;
        withCookie.insert(QStringLiteral("Cookie"), QStringLiteral("PHPSESSID=") + sid);
        return withCookie;
    };
}

int statusCode(const HTTPRequestOperation& operation)
{
    const std::optional<HTTPResponse> response = operation.response();
    return response ? response->statusCode : 0;
}

std::optional<qint64> replyResult(const HTTPRequestOperation& operation)
{
    const QJsonDocument reply = QJsonDocument::fromJson(operation.responseData());
    const QJsonValue result = reply.object().value(u"result");
    if (!result.isDouble() && !result.isString())
        return std::nullopt;
    bool ok = true;
    const qint64 value = result.isString() ? result.toString().toLongLong(&ok) : result.toInteger();
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

bool succeededWithResult(const HTTPRequestOperation& operation, std::initializer_list<qint64> accepted)
{
    if (statusCode(operation) != kStatusOK || operation.error())
        return false;
    const std::optional<qint64> result = replyResult(operation);
    return result && std::find(accepted.begin(), accepted.end(), *result) != accepted.end();
}

void waitOnClock(std::chrono::milliseconds delay)
{
    auto woken = std::make_shared<std::promise<void>>();
    std::future<void> wake = woken->get_future();
    platform::Clock::shared().schedule(platform::DispatchQueue::global(), delay, [woken] { woken->set_value(); });
    wake.wait();
}

Download downloadToFile(BaseHTTPRequestOperationManager& client, const QString& url, const QString& path,
                        BaseHTTPRequestOperationManager::ProgressBlock progress, const char* partialLine)
{
    Download download;
    download.operation = client.DOWNLOADSynchronous(url, QVariant(), std::move(progress), &download.error);
    if (!download.error && download.status() == kStatusOK)
        download.saved = writeFileAtomically(path, download.operation->responseData());
    if (!download.saved && QFileInfo::exists(path)) {
        LOG_INFO(QString::fromUtf8(partialLine), path, download.errorText());
        QFile::remove(path);
    }
    return download;
}

qint64 fileSizeAt(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace media_transfer
