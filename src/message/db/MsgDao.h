#pragma once

#include "message/ChatMsg.h"
#include "message/db/UserTableAccess.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class DbConnection;
class DbQueue;
class DbResultSet;

// Table `msg` of the current user's database: one-to-one chat messages (types 0 and 195), the
// task reminders that arrive as chat (type 0, business id in `appcode`) and application messages
// (types 100 and 101). The only owner of the table's SQL.
//
// Every operation runs its statements in one synchronous block of the user database's queue
// (taken anew on each call, so after a new login it is the new user's), returns its result
// directly and posts its event after the block, on the caller's thread: 1600 a message stored,
// 1602 a conversation's messages deleted, 1603 an application's messages deleted. Any thread.
// Every value is bound; id lists become "?" lists of at most 999 variables per statement.
class MsgDao {
public:
    using QueueProvider = UserTableAccess::QueueProvider;
    using PathProvider = std::function<QString()>;

    static constexpr std::uint32_t kMsgStoredEvent = 1600;
    static constexpr std::uint32_t kConversationDeletedEvent = 1602;
    static constexpr std::uint32_t kAppMessagesDeletedEvent = 1603;
    // The conversation-row type of a one-to-one chat, named in event 1602.
    static constexpr int kOneToOneConversationType = 4000;
    // Application messages are paged in pages of this many.
    static constexpr int kAppMsgPageSize = 15;

    static MsgDao& instance();
    // Without a reader, the reads meant for it run on the queue.
    MsgDao(QueueProvider queue, PathProvider databasePath, QueueProvider reader = {});

    // --- Writes ---

    // Inserts the record; on success sets its `dbId` and posts 1600 with it.
    bool addChatMsg(const ChatMsgPtr& message) const;
    // Writes every field to the record's row.
    bool updateChatMsg(const ChatMsg& message) const;
    bool delChatMsg(const ChatMsg& message) const;
    // Deletes the row only while it still holds a failed message: a row deleted earlier may
    // have given its id to another message since.
    bool delFailedChatMsg(quint64 rowId) const;
    // Whether a row has the record's exact content; sets `dbId` to the first one.
    bool isChatMsgExist(ChatMsg& message) const;
    // Whether a row carries the record's acknowledgement id (else its message-store id) in
    // either column; without either id, isChatMsgExist(). Sets `dbId` to the first match.
    bool isChatMsgExistByAckId(ChatMsg& message) const;
    // Whether a type-0 row has the reminder's business id; false without one.
    bool isErpChatMsgExistByBussid(ChatMsg& message) const;
    // Stores a received message: a copy already stored updates its row (keeping what the user
    // did to it: read, acknowledged, played), a new one is inserted (1600).
    bool saveChatMsg(const ChatMsgPtr& message) const;
    // Called per stored message of saveReceivedChatMsgs(), with whether a row had it before.
    using SavedHandler = std::function<void(const ChatMsgPtr& message, bool existed)>;
    // Stores received messages as saveChatMsg() stores each, in order, in one transaction (one
    // write of the file rather than one per message; a copy earlier in the list counts as
    // stored). After the commit, per stored message in order: 1600 when it was inserted, then
    // `saved`. False, with nothing stored or called, when there is no database or the
    // transaction failed.
    bool saveReceivedChatMsgs(const QList<ChatMsgPtr>& messages, const SavedHandler& saved) const;
    // How a received message is known to be stored already: by isChatMsgExistByAckId() or by
    // isChatMsgExist().
    enum class CopyCheck { ByIds, ByContent };
    // What saveNewChatMsgs() did with one message.
    enum class NewMsgOutcome { Stored, CopyFound, NotWritten };
    // Stores, as saveChatMsg() stores each, those of `messages` that no row holds yet by `check`
    // (a copy earlier in the list counts as stored), in order, in one transaction; a copy found
    // is left as it is. After the commit posts 1600 per inserted message. Answers per message
    // what became of it; nothing, with nothing of the list stored, when there is no database or
    // the transaction failed.
    std::optional<QList<NewMsgOutcome>> saveNewChatMsgs(const QList<ChatMsgPtr>& messages, CopyCheck check) const;
    // Stores a task reminder in place of the older one of the same business.
    bool saveErpChatMsg(const ChatMsgPtr& message) const;
    bool ackMsg(const ChatMsg& message) const;
    bool setMsgRead(quint64 rowId) const;
    void setAllChatMsgRead(quint64 friendUid) const;
    bool setFriendChatMsgAckRead(quint64 friendUid) const;
    void setAllMsgAck(const QList<quint64>& friendUids) const;
    // Deletes the chat messages to and from the user (not application messages) and posts 1602;
    // false, posting nothing, when the store refused.
    bool deleteAllMsgWithUid(quint64 uid) const;
    // Only for application messages (100, 101); false for any other type.
    bool ackAppMsg(const ChatMsg& message) const;
    bool ackAllAppMsgWithAppId(quint32 appId, const QString& appCode, bool isRead) const;
    void setAllAppMsgRead(quint32 appId, const QString& appCode) const;
    void setAppMsgRead(quint32 appId, const QString& appCode, quint64 rowId) const;
    bool setAppMsgAckRead(quint32 appId, const QString& appCode) const;
    // Deletes the application's messages and posts 1603; false, posting nothing, when the store
    // refused.
    bool deleteAllAppMsgWithAppId(quint32 appId, const QString& appCode) const;

    // --- Upgrade ---

    // Brings the table from the schema version `oldVersion` to the running one, on a connection
    // of its own, in one transaction that commits only when every statement succeeded. A
    // database without the table (made before it existed) gets it first.
    bool databaseUpdateDao(std::int64_t oldVersion) const;
    static QStringList dbUpdateTo15(std::int64_t oldVersion);
    static QStringList dbUpdateTo19(std::int64_t oldVersion);

    // --- Queries ---

    static ChatMsgPtr pickMsgFromDB(const DbResultSet& row);
    // The first column of the first row; 0 without a row.
    int pickCountFromDB(const QString& sql, const QVariantList& values = {}) const;
    QList<ChatMsgPtr> getAllMsgWithSql(const QString& sql, const QVariantList& values = {}) const;

    ChatMsgPtr getLastFrndMsg(quint64 friendUid) const;
    QList<ChatMsgPtr> getLastFrndMsgs(quint64 friendUid, int count) const;
    QList<ChatMsgPtr> getFrndMsgEarlierThan(quint64 friendUid, quint64 rowId, int count) const;
    QList<ChatMsgPtr> getFrndMsgWithErpEarlierThan(quint64 friendUid, quint64 rowId, int count) const;
    // The `count` messages right after the row, newest first.
    QList<ChatMsgPtr> getFrndMsgLaterThan(quint64 friendUid, quint64 rowId, int count) const;
    int getOlderFrndMsgTotal(quint64 friendUid, quint64 rowId) const;
    // The oldest page of a history paged by 15 from the newest, newest first.
    QList<ChatMsgPtr> getOldestFrndMsgPage(quint64 friendUid, quint64 rowId) const;
    // Per friend (key: the id in decimal) the newest chat message, with only `dbId`,
    // `friendUid` and the send state read.
    QHash<QString, ChatMsgPtr> getLastFriendMsg(const QList<quint64>& friendUids) const;
    // The newest message that came from the offline store; nothing when none did.
    ChatMsgPtr getLastOffineChatMsg() const;
    ChatMsgPtr getLastMicroblogSignificanceMsgWithId(quint64 friendUid) const;
    ChatMsgPtr msgFor(quint64 rowId) const;
    // Unacknowledged messages from or to the user, newest first.
    QList<ChatMsgPtr> getUnAckMsgWithUid(quint64 uid) const;
    // Unacknowledged messages of any type with the friends, newest first, with only `dbId`,
    // `ackId`, `omsId` and `friendUid` read.
    QList<ChatMsgPtr> getAllUnAckMsg(const QList<quint64>& friendUids) const;
    int getUnReadMsgCountWithUid(quint64 friendUid) const;
    // Per friend with unread messages (key: `uidfrnd`) their number.
    QHash<quint64, int> getUnReadMsgCountWithUids(const QList<quint64>& friendUids) const;
    // The same for every friend, read on the database's reader: it may run beside a block of the
    // queue (a whole list's rows being read).
    QHash<quint64, int> getUnReadMsgCountOfEveryFriend() const;

    ChatMsgPtr getLastAppMsg(quint32 appId, const QString& appCode) const;
    ChatMsgPtr getLastUnreadAppMsg(quint32 appId, const QString& appCode) const;
    QList<ChatMsgPtr> getUnreadAppMsg(quint32 appId, const QString& appCode) const;
    QList<ChatMsgPtr> getLastAppMsgs(quint32 appId, const QString& appCode, int count) const;
    QList<ChatMsgPtr> getAppMsgEarlierThan(quint32 appId, const QString& appCode, quint64 rowId, int count) const;
    ChatMsgPtr getAppMsgWithId(quint64 rowId, quint32 appId, const QString& appCode) const;
    QList<ChatMsgPtr> getUnAckAppMsgWithAppId(quint32 appId, const QString& appCode) const;
    int getUnReadAppMsgCountWithAppId(quint32 appId, const QString& appCode) const;
    // Per application (key: its id and code) its unread messages, in one pass over the table.
    QHash<std::pair<quint32, QString>, int> getUnReadAppMsgCounts() const;
    // Pages of 15: 0 for no message, 1 for 1 to 15, 2 for 16.
    int pageCountForAllAppMsgWithAppId(quint32 appId, const QString& appCode) const;

private:
    // Runs the block on the current user database; false when there is none.
    bool inDatabase(const std::function<void(DbConnection&)>& block) const;
    bool update(const QString& sql, const QVariantList& values) const;
    bool exists(ChatMsg& message, const QString& sql, const QVariantList& values) const;
    ChatMsgPtr firstMsg(const QString& sql, const QVariantList& values) const;

    UserTableAccess m_access;
    PathProvider m_databasePath;
};
