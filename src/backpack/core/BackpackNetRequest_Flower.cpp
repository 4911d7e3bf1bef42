// The flower requests of the item service.
#include "backpack/core/BackpackNetRequest.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/core/FlowerNotifications.h"
#include "backpack/core/detail/ItemReplyFields.h"
#include "backpack/core/detail/ItemRequests.h"

#include "foundation/category/SafeDictionary.h"
#include "user/core/CurUserInfo.h"

#include "platform/NotificationCenter.h"

#include <initializer_list>
#include <optional>
#include <utility>

using namespace backpack_detail;

namespace {

using OperationPtr = BackpackNetRequest::OperationPtr;

// True when each key is missing, null or holds the kind named beside it.
bool holdsKinds(const QVariantMap& object, std::initializer_list<std::pair<const char*, QMetaType::Type>> kinds)
{
    for (const auto& [key, kind] : kinds) {
        const QVariant value = object.value(QString::fromLatin1(key));
        if (value.isValid() && !isNullObject(value) && value.typeId() != kind)
            return false;
    }
    return true;
}

// A flower request's reply is decoded by `decode` from its object (nothing for a value of the
// wrong kind); one that is no object or does not decode fails with the undecodable text.
template <typename Result, typename Decode>
OperationPtr getFlower(const char* name, const QString& path, const QVariantMap& parameters,
                       BackpackNetRequest::OperationBlock<Result> block, Decode decode)
{
    return getDecoded(name, path, parameters, std::move(block), std::move(decode),
                      BackpackNetRequest::kFlowerReplyUndecodableText);
}

template <typename Result, typename Decode>
OperationPtr postFlower(const char* name, const QString& path, const QVariantMap& body,
                        BackpackNetRequest::OperationBlock<Result> block, Decode decode)
{
    const ManagerPtr manager = managerFor(name);
    if (!manager)
        return nullptr;
    return manager->POST(BackpackNetRequest::sessionPath(path), body,
                         decodedBy<Result>(block, std::move(decode), BackpackNetRequest::kFlowerReplyUndecodableText),
                         failureFor(block));
}

std::optional<QString> messageText(const QVariantMap& reply)
{
    return textField(reply, QStringLiteral("msg"));
}

QVariant number(std::int64_t value)
{
    return QVariant::fromValue<qint64>(value);
}

} // namespace

OperationPtr BackpackNetRequest::netReqGetFlowerTipWithOperationBlock(OperationBlock<QString> block)
{
    return getFlower("flowernotice", QStringLiteral("/flowerc/flowernotice"), {}, std::move(block), messageText);
}

OperationPtr BackpackNetRequest::netReqUserFlowerInfoWithUid(std::uint64_t uid, OperationBlock<FlowerInfo> block)
{
    return getFlower("userflowerinfo", QStringLiteral("/flowerc/userflowerinfo"),
                     {{QStringLiteral("fuid"), QVariant::fromValue<quint64>(uid)}}, std::move(block),
                     [uid](const QVariantMap& reply) -> std::optional<FlowerInfo> {
                         const FlowerInfo info = FlowerInfo::instanceFromJsonOfDict(reply);
                         if (uid == CurUserInfo::instance().getCurUid())
                             BackpackCache::instance().setFlowerLeftNum(info.flowerLeftCount);
                         return info;
                     });
}

OperationPtr BackpackNetRequest::netReqFlowerListWithPageStart(std::int64_t start, std::int64_t size, std::uint64_t uid,
                                                               int flowerListType, bool orderByCount,
                                                               OperationBlock<QList<PersonFlowerList>> block)
{
    const bool received = flowerListType == PersonFlowerList::kReceivedList;
    const bool asksTotal = received && start == 0;
    QVariantMap body{{QStringLiteral("pos"), number(start)}, {QStringLiteral("size"), number(size)}};
    if (received)
        body.insert(QStringLiteral("tuid"), QVariant::fromValue<quint64>(uid));
    if (asksTotal)
        body.insert(QStringLiteral("total"), 1);
    if (orderByCount)
        body.insert(QStringLiteral("order"), 1);
    const QString path = received ? QStringLiteral("/flowerc/flowerinforecv") : QStringLiteral("/flowerc/flowerinfosend");
    return postFlower("flower list", path, body, std::move(block),
                      [asksTotal, flowerListType](const QVariantMap& reply) -> std::optional<QList<PersonFlowerList>> {
                          if (!holdsKinds(reply, {{"data", QMetaType::QVariantList}}))
                              return std::nullopt;
                          if (asksTotal)
                              platform::NotificationCenter::defaultCenter().post(
                                  kSendFlowerNotifyTotalReceivedFlowerCountUpdated,
                                  safeObjectForKey(reply, QStringLiteral("flowertotal")));
                          QList<PersonFlowerList> rows;
                          for (const QVariantMap& entry : objectsOf(listField(reply, QStringLiteral("data"))))
                              rows.append(PersonFlowerList::instanceFromJsonOfDict(entry, flowerListType));
                          return rows;
                      });
}

OperationPtr BackpackNetRequest::netReqSendFlowerWithUserId(std::uint64_t uid, std::int64_t count, std::int64_t itemId,
                                                            std::int64_t itemType, OperationBlock<SendFlower> block)
{
    QVariantMap body{{QStringLiteral("amount"), number(count)},
                     {QStringLiteral("sendflower"), QVariantMap{{QStringLiteral("tuid"), QVariant::fromValue<quint64>(uid)}}}};
    if (itemId > 0)
        body.insert(QStringLiteral("itemid"), number(itemId));
    else if (itemType > 0)
        body.insert(QStringLiteral("itemtype"), number(itemType));
    return postFlower("send flower", QStringLiteral("itemc/useitem"), body, std::move(block),
                      [](const QVariantMap& reply) -> std::optional<SendFlower> {
                          if (!holdsKinds(reply, {{"itemids", QMetaType::QVariantList}, {"sendflower", QMetaType::QVariantMap}}))
                              return std::nullopt;
                          if (!holdsKinds(safeObjectForKey(reply, QStringLiteral("sendflower")).toMap(),
                                          {{"data", QMetaType::QVariantList}}))
                              return std::nullopt;
                          return SendFlower::instanceFromJsonOfDict(reply);
                      });
}

OperationPtr BackpackNetRequest::netReqSetFlowerMessage(std::int64_t messageType, const QString& message,
                                                        const QByteArray& recordData, OperationBlock<FlowerMessage> block)
{
    QVariantMap body{{QStringLiteral("mtype"), FlowerMessage::wireType(messageType)}};
    if (!message.isEmpty())
        body.insert(QStringLiteral("message"), message);
    else
        body.insert(QStringLiteral("voicedata"), QString::fromLatin1(recordData.toBase64()));
    return postFlower("set flower message", QStringLiteral("itemc/setmessage"), body, std::move(block),
                      [messageType](const QVariantMap& reply) -> std::optional<FlowerMessage> {
                          return FlowerMessage::netReqFromJsonOfDict(reply, messageType);
                      });
}

OperationPtr BackpackNetRequest::netReqGetFlowerMessage(std::int64_t messageType, std::uint64_t uid,
                                                        OperationBlock<FlowerMessage> block)
{
    const QVariantMap parameters{{QStringLiteral("mtype"), FlowerMessage::wireType(messageType)},
                                 {QStringLiteral("fuid"), QVariant::fromValue<quint64>(uid)}};
    return getFlower("get flower message", QStringLiteral("/itemc/getmessage"), parameters, std::move(block),
                     [messageType](const QVariantMap& reply) -> std::optional<FlowerMessage> {
                         return FlowerMessage::netReqFromJsonOfDict(reply, messageType);
                     });
}

OperationPtr BackpackNetRequest::netReqDelFlowerMessage(std::int64_t messageType, int flowerContentType,
                                                        OperationBlock<QString> block)
{
    const QVariantMap parameters{{QStringLiteral("mtype"), FlowerMessage::wireType(messageType)},
                                 {QStringLiteral("dtype"), flowerContentType == 1 ? 1 : 0}};
    return getFlower("delete flower message", QStringLiteral("/itemc/delmessage"), parameters, std::move(block), messageText);
}
