#include "backpack/core/BackpackNetRequest.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/core/BackpackRequestOperationManager.h"
#include "backpack/core/detail/ItemReplyFields.h"
#include "backpack/core/detail/ItemRequests.h"

#include "foundation/category/SafeDictionary.h"
#include "foundation/category/StringExt.h"
#include "foundation/network/HTTPRequestErrors.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <memory>

using namespace backpack_detail;

namespace {

using OperationPtr = BackpackNetRequest::OperationPtr;

QVariant dataOf(const QVariant& reply)
{
    return safeObjectForKey(reply.toMap(), QStringLiteral("data"));
}

} // namespace

OperationPtr BackpackNetRequest::netReqItemTypeList(std::uint64_t updateTime, OperationBlock<QList<BpItemTypeList>> block)
{
    return get("itemtypelist", QStringLiteral("/itemc/itemtypelist"),
               {{QStringLiteral("updateTime"), QVariant::fromValue<quint64>(updateTime)}}, std::move(block),
               [](const QVariant& reply) { return BpItemTypeList::deCodeJsonOfDict(dataOf(reply)); });
}

std::optional<QList<BpItemTypeList>> BackpackNetRequest::netReqItemTypeListBySync(std::uint64_t updateTime)
{
    const ManagerPtr manager = managerFor("itemtypelist (waiting)");
    if (!manager)
        return QList<BpItemTypeList>();
    std::optional<platform::Error> error;
    const OperationPtr operation = manager->GETSynchronous(
        QStringLiteral("/itemc/itemtypelist"),
        withSession({{QStringLiteral("updateTime"), QVariant::fromValue<quint64>(updateTime)}}), &error);
    if (error || !operation)
        return std::nullopt;
    return BpItemTypeList::deCodeJsonOfDict(dataOf(operation->responseObject()));
}

OperationPtr BackpackNetRequest::netReqGetItemCountByType(std::int64_t type, OperationBlock<QVariant> block)
{
    return get("getitembytype", QStringLiteral("/itemc/getitembytype"),
               {{QStringLiteral("type"), QVariant::fromValue<qint64>(type)}}, std::move(block), [type](const QVariant& reply) {
                   const QVariant sum = safeObjectForKey(reply.toMap(), QStringLiteral("item_sum"));
                   if (type == BpItemTypeList::kFlowerItemType)
                       BackpackCache::instance().setFlowerLeftNum(sum.toLongLong());
                   return sum;
               });
}

OperationPtr BackpackNetRequest::netReqMyItemList(std::int64_t type, std::int64_t start, std::int64_t count,
                                                  OperationBlock<MyItemPage> block)
{
    const QVariantMap parameters{{QStringLiteral("type"), QVariant::fromValue<qint64>(type)},
                                 {QStringLiteral("start"), QVariant::fromValue<qint64>(start)},
                                 {QStringLiteral("count"), QVariant::fromValue<qint64>(count)}};
    // A page replaces the list shown: a "data" that is no list, or a list without a single item
    // (a missing or null one is an empty page), is no page, and must not empty the list as an
    // empty page would. An element that is no item beside items is left out as ever.
    return getDecoded(
        "myitemlist", QStringLiteral("/itemc/myitemlist"), parameters, std::move(block),
        [](const QVariantMap& reply) -> std::optional<MyItemPage> {
            const QVariant data = safeObjectForKey(reply, QStringLiteral("data"));
            const bool noItems = data.typeId() != QMetaType::QVariantList
                                 || (!data.toList().isEmpty() && recordsOf(data.toList(), kHeldItemEntry).isEmpty());
            if (data.isValid() && noItems)
                return std::nullopt;
            MyItemPage page;
            page.data = MyItemList::deCodeJsonOfDict(data);
            page.servertime = safeObjectForKey(reply, QStringLiteral("servertime")).toULongLong();
            return page;
        },
        platform::localizedString(QStringLiteral("YbCmObjKivBase_Msg_ConnentError")));
}

OperationPtr BackpackNetRequest::netReqMyGiftBoxList(std::int64_t start, std::int64_t count,
                                                     OperationBlock<QList<BpGiveItem>> block)
{
    const QVariantMap parameters{{QStringLiteral("start"), QVariant::fromValue<qint64>(start)},
                                 {QStringLiteral("count"), QVariant::fromValue<qint64>(count)}};
    return get("recvlist", QStringLiteral("/itemc/recvlist"), parameters, std::move(block),
               [](const QVariant& reply) { return BpGiveItem::deCodeJsonOfDict(dataOf(reply)); });
}

OperationPtr BackpackNetRequest::netReqUseItem(std::int64_t itemId, std::int64_t itemType, std::int64_t count,
                                               OperationBlock<BpUseItem> block)
{
    const ManagerPtr manager = managerFor("useitem");
    if (!manager)
        return nullptr;
    QVariantMap body{{QStringLiteral("amount"), QVariant::fromValue<qint64>(count)}};
    if (itemId >= 1)
        body.insert(QStringLiteral("itemid"), QVariant::fromValue<qint64>(itemId));
    else if (itemType >= 1)
        body.insert(QStringLiteral("itemtype"), QVariant::fromValue<qint64>(itemType));
    return manager->POST(sessionPath(QStringLiteral("itemc/useitem")), body,
                         successFor<BpUseItem>(block, [](const QVariant& reply) { return BpUseItem::deCodeJsonOfDict(reply.toMap()); }),
                         failureFor(block));
}

OperationPtr BackpackNetRequest::netReqGiveItem(std::int64_t itemId, std::uint64_t uid, std::int64_t count,
                                                const QString& text, const QByteArray& data,
                                                OperationBlock<QVariantMap> block)
{
    const ManagerPtr manager = managerFor("give");
    if (!manager)
        return nullptr;
    QVariantMap body{{QStringLiteral("tuid"), QVariant::fromValue<quint64>(uid)},
                     {QStringLiteral("itemid"), QVariant::fromValue<qint64>(itemId)},
                     {QStringLiteral("amount"), QVariant::fromValue<qint64>(count)}};
    if (!text.isEmpty())
        body.insert(QStringLiteral("message"), text);
    if (!data.isNull())
        body.insert(QStringLiteral("voicedata"), QString::fromLatin1(data.toBase64()));
    const QString url = manager->baseURL().resolved(QUrl(sessionPath(QStringLiteral("itemc/give")))).toString(QUrl::FullyEncoded);
    auto request = manager->requestSerializer().requestWithMethod(QStringLiteral("POST"), url, body);
    auto success = successFor<QVariantMap>(block, [](const QVariant& reply) { return reply.toMap(); });
    OperationPtr operation;
    if (request) {
        request.value().timeoutInterval = kGiveTimeoutSeconds;
        operation = manager->HTTPRequestOperationWithRequest(std::move(request).value(), std::move(success), failureFor(block));
    } else {
        HTTPRequest attempted;
        attempted.method = QStringLiteral("POST");
        attempted.url = QUrl(url);
        operation = HTTPRequestOperation::createFailed(std::move(attempted), request.error());
        operation->setCompletionBlockWithSuccess(std::move(success), failureFor(block));
    }
    manager->operationQueue().addOperation(operation);
    return operation;
}

OperationPtr BackpackNetRequest::netReqDownloadAudioFileWithURL(const QString& url, OperationBlock<QByteArray> block)
{
    const ManagerPtr manager = managerFor("voice download");
    if (!manager)
        return nullptr;
    const QString scheme = QUrl(url).scheme().toLower();
    if (scheme != u"http" && scheme != u"https") {
        // Only the service's own links are fetched: a reply cannot make the client read a file
        // or speak another protocol.
        LOG_ERROR("voice download: not an http or https link: %@", url);
        if (block)
            platform::DispatchQueue::main()->async([block] { block(nullptr, QString(), false, QByteArray()); });
        return nullptr;
    }
    return manager->DOWNLOAD(url, QVariant(), nullptr,
                             successFor<QByteArray>(block, [](const QVariant& reply) { return reply.toByteArray(); }),
                             failureFor(block));
}

QString BackpackNetRequest::errorMsg(const HTTPRequestOperation* operation, const std::optional<platform::Error>& error)
{
    const auto response = operation ? operation->response() : std::nullopt;
    if (response && response->statusCode == 401)
        return QString();
    const QVariant reply = operation ? operation->responseObject() : QVariant();
    if (reply.isValid() && !isNullObject(reply)) {
        if (reply.typeId() != QMetaType::QVariantMap)
            return kReplyNotDictionaryText;
        const QVariant message = safeObjectForKey(reply.toMap(), QStringLiteral("msg"));
        return message.isValid() ? message.toString() : QString();
    }
    return requestErrorDisplayMessage(error);
}

QString BackpackNetRequest::sessionPath(const QString& path)
{
    return QStringLiteral("%1?sid=%2&cuid=%3")
        .arg(path, URLEncodedString(CurUserInfo::instance().strSid()), QString::number(CurUserInfo::instance().getCurUid()));
}

namespace backpack_detail {

ManagerPtr managerFor(const char* request)
{
    ManagerPtr manager = BackpackCache::instance().netRequestmanager();
    if (!manager)
        LOG_INFO("item request %s: no request manager (no user logged in)", request);
    return manager;
}

QVariantMap withSession(QVariantMap parameters)
{
    parameters.insert(QStringLiteral("sid"), CurUserInfo::instance().strSid());
    parameters.insert(QStringLiteral("cuid"), QVariant::fromValue<quint64>(CurUserInfo::instance().getCurUid()));
    return parameters;
}

} // namespace backpack_detail
