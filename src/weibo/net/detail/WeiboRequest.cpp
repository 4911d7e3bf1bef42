#include "weibo/net/detail/WeiboRequest.h"

#include "weibo/net/CurWeiboInfo.h"

using namespace Qt::StringLiterals;

namespace weibo_net_detail {

namespace {

BaseHTTPRequestOperationManager::SuccessBlock successAdapter(WeiboNet::OperationBlock block)
{
    return [block = std::move(block)](const WeiboNet::OperationPtr& operation, const QVariant& reply) {
        if (block)
            block(operation, QString(), true, reply);
    };
}

BaseHTTPRequestOperationManager::FailureBlock failureAdapter(WeiboNet::OperationBlock block,
                                                             std::shared_ptr<qint64> errorCode)
{
    return [block = std::move(block), errorCode = std::move(errorCode)](const WeiboNet::OperationPtr& operation,
                                                                       const platform::Error& error) {
        if (errorCode)
            *errorCode = error.code;
        if (block)
            block(operation, WeiboNet::errorMsg(operation, error), false, QVariant());
    };
}

// The session's manager; none before login and after logout. Its identity fields come from the
// header block of each request.
std::shared_ptr<BaseHTTPRequestOperationManager> sessionManager()
{
    return CurWeiboInfo::instance().afOperationManager();
}

} // namespace

QString pagedPath(const QString& path, quint64 count, quint64 idMax)
{
    QString paged = path + u"page_size/"_s + QString::number(count);
    if (idMax != 0)
        paged += u"/id_max/"_s + QString::number(idMax);
    return paged;
}

WeiboNet::OperationPtr send(const QString& method, const QString& path, const QVariant& body,
                            WeiboNet::OperationBlock block, std::shared_ptr<qint64> errorCode)
{
    const auto manager = sessionManager();
    if (!manager)
        return nullptr;
    auto success = successAdapter(block);
    auto failure = failureAdapter(std::move(block), std::move(errorCode));
    const BaseHTTPRequestOperationManager::HeaderBlock headers = &CurWeiboInfo::identityHeaderFields;
    if (method == u"GET"_s)
        return manager->GET(path, QVariant(), headers, std::move(success), std::move(failure));
    if (method == u"DELETE"_s)
        return manager->DELETE(path, QVariant(), headers, std::move(success), std::move(failure));
    return manager->POST(path, body, headers, std::move(success), std::move(failure));
}

WeiboNet::OperationPtr sendMultipart(const QString& path, const JSONRequestSerializer::ConstructingBodyBlock& body,
                                     WeiboNet::OperationBlock block)
{
    const auto manager = sessionManager();
    if (!manager)
        return nullptr;
    auto success = successAdapter(block);
    auto failure = failureAdapter(std::move(block), nullptr);
    return manager->POST(path, QVariant(), &CurWeiboInfo::identityHeaderFields, body, std::move(success),
                         std::move(failure));
}

} // namespace weibo_net_detail
