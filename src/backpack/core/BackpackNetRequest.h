#pragma once

#include "backpack/core/BpGiveItem.h"
#include "backpack/core/BpItemTypeList.h"
#include "backpack/core/BpUseItem.h"
#include "backpack/core/FlowerInfo.h"
#include "backpack/core/FlowerMessage.h"
#include "backpack/core/MyItemList.h"
#include "backpack/core/PersonFlowerList.h"
#include "backpack/core/SendFlower.h"

#include "foundation/network/HTTPRequestOperation.h"

#include "platform/Error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>

// The item service's requests, through the backpack cache's request manager. Every request
// sends the current session ("sid") and user ("cuid"), read when it starts; its block is called
// once on the main queue with the operation, an error text (empty on success), the success flag
// and the result (the default value on failure), and the operation is returned so that the
// caller can cancel it; a cancelled request calls no block. Every 2xx reply counts as success:
// the service refuses with other statuses. Without a manager (before a login, after a logout)
// nothing is sent, no block is called and no operation is returned. Any thread.
class BackpackNetRequest {
public:
    using OperationPtr = HTTPRequestOperation::Ptr;
    template <typename Result>
    using OperationBlock =
        std::function<void(const OperationPtr& operation, const QString& error, bool success, const Result& result)>;

    // One page of the backpack: its entries and the server's time (microseconds) they were
    // read at, from which their deadlines count.
    struct MyItemPage {
        QList<MyItemList> data;
        std::uint64_t servertime = 0;
    };

    static constexpr double kGiveTimeoutSeconds = 60;
    static inline const QString kReplyNotDictionaryText = QStringLiteral("错误信息不是NSDictionary类型");

    // GET /itemc/itemtypelist: the types changed after the update time.
    static OperationPtr netReqItemTypeList(std::uint64_t updateTime, OperationBlock<QList<BpItemTypeList>> block);
    // The same, waiting for the reply (never on the main thread); nothing after an error, an
    // empty list without a manager.
    static std::optional<QList<BpItemTypeList>> netReqItemTypeListBySync(std::uint64_t updateTime);
    // GET /itemc/getitembytype: the reply's "item_sum" as it came. For the flower type the
    // cache's flower count takes its value before the block runs.
    static OperationPtr netReqGetItemCountByType(std::int64_t type, OperationBlock<QVariant> block);
    // GET /itemc/myitemlist: a page of the backpack's entries of the type.
    static OperationPtr netReqMyItemList(std::int64_t type, std::int64_t start, std::int64_t count,
                                         OperationBlock<MyItemPage> block);
    // GET /itemc/recvlist: a page of the received gifts.
    static OperationPtr netReqMyGiftBoxList(std::int64_t start, std::int64_t count, OperationBlock<QList<BpGiveItem>> block);
    // POST itemc/useitem: uses `count` of the item, or else of the type, or (neither given)
    // sends the count alone.
    static OperationPtr netReqUseItem(std::int64_t itemId, std::int64_t itemType, std::int64_t count,
                                      OperationBlock<BpUseItem> block);
    // POST itemc/give, timing out after 60 s: gives `count` of the item to the user, with the
    // text when it is not empty and the voice (AMR, sent as Base64) when given. The result is
    // the reply as it came ("url", "itemid_num").
    static OperationPtr netReqGiveItem(std::int64_t itemId, std::uint64_t uid, std::int64_t count, const QString& text,
                                       const QByteArray& data, OperationBlock<QVariantMap> block);
    // The bytes at an http or https link (a received voice greeting). A link of another scheme
    // is not fetched: the block hears of a failure with an empty text, and no operation is
    // returned.
    static OperationPtr netReqDownloadAudioFileWithURL(const QString& url, OperationBlock<QByteArray> block);
    // The flower requests (BackpackNetRequest_Flower.cpp). A successful reply that is no object,
    // or holds a value of the wrong kind, fails with kFlowerReplyUndecodableText.
    static inline const QString kFlowerReplyUndecodableText = QStringLiteral("不是NSDictionary类型");
    // GET /flowerc/flowernotice: the tip's text ("msg").
    static OperationPtr netReqGetFlowerTipWithOperationBlock(OperationBlock<QString> block);
    // GET /flowerc/userflowerinfo: a user's flower record. For the current user the cache's
    // flower count takes the record's `flowerLeftCount` before the block runs.
    static OperationPtr netReqUserFlowerInfoWithUid(std::uint64_t uid, OperationBlock<FlowerInfo> block);
    // POST /flowerc/flowerinforecv (list type 0: the user's received flowers) or
    // /flowerc/flowerinfosend (list type 1: the current user's sent ones), a page from `start`,
    // ordered by count when asked. The received list's first page also asks for the total,
    // posted as kSendFlowerNotifyTotalReceivedFlowerCountUpdated before the block runs.
    static OperationPtr netReqFlowerListWithPageStart(std::int64_t start, std::int64_t size, std::uint64_t uid,
                                                      int flowerListType, bool orderByCount,
                                                      OperationBlock<QList<PersonFlowerList>> block);
    // POST itemc/useitem: gives `count` flowers of the item (above 0), else of the item type
    // (above 0), to the user.
    static OperationPtr netReqSendFlowerWithUserId(std::uint64_t uid, std::int64_t count, std::int64_t itemId,
                                                   std::int64_t itemType, OperationBlock<SendFlower> block);
    // POST itemc/setmessage: saves the current user's message of the type, the text when it is
    // not empty, else the voice (AMR, sent as Base64).
    static OperationPtr netReqSetFlowerMessage(std::int64_t messageType, const QString& message,
                                               const QByteArray& recordData, OperationBlock<FlowerMessage> block);
    // GET /itemc/getmessage: a user's message of the type.
    static OperationPtr netReqGetFlowerMessage(std::int64_t messageType, std::uint64_t uid,
                                               OperationBlock<FlowerMessage> block);
    // GET /itemc/delmessage: deletes the current user's message of the type, its voice
    // (content type 1) or its text (any other); the result is the reply's "msg".
    static OperationPtr netReqDelFlowerMessage(std::int64_t messageType, int flowerContentType,
                                               OperationBlock<QString> block);

    // The text handed to failure blocks: empty for a 401 (the request layer announces it);
    // else the reply's "msg" (kReplyNotDictionaryText for a reply that is no object); else the
    // request error's own text (empty for a cancellation).
    static QString errorMsg(const HTTPRequestOperation* operation, const std::optional<platform::Error>& error);

    // "itemc/give?sid=&cuid=" and its like: the session percent-encoded, the user in decimal.
    static QString sessionPath(const QString& path);
};
