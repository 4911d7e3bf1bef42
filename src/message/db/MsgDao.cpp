#include "message/db/MsgDao.h"

#include "message/db/MsgTable.h"
#include "message/db/UserTableAccess.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Log.h"

#include <QVariantMap>

using msg_table::flag;
using msg_table::u32;
using msg_table::u64;
using namespace msg_table::types;

MsgDao& MsgDao::instance()
{
    static MsgDao dao(
        UserTableAccess::currentUserQueue(),
        []() -> QString {
            const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
            return database ? database->userDatabasePath() : QString();
        },
        UserTableAccess::currentUserReaderQueue());
    return dao;
}

MsgDao::MsgDao(QueueProvider queue, PathProvider databasePath, QueueProvider reader)
    : m_access(std::move(queue), std::move(reader))
    , m_databasePath(std::move(databasePath))
{
}

bool MsgDao::inDatabase(const std::function<void(DbConnection&)>& block) const
{
    return m_access.inDatabase(block);
}

bool MsgDao::update(const QString& sql, const QVariantList& values) const
{
    return m_access.update(sql, values);
}

namespace {

const QString kInsertSql =
    QStringLiteral("INSERT INTO msg (uidfrom, uidto, uidfrnd, time, type, msg, mutiid, mutidesc, ackid, omsid, "
                   "ack, read, appid, appcode, subtype, isplayed, sendstatus, decodemsg) values "
                   "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
const QString kUpdateSql =
    QStringLiteral("UPDATE msg set mutiid=?, mutidesc=?, ackid=?, omsid=?, ack=?, read=?, uidfrnd=?, "
                   "isplayed=?, sendstatus=?, uidfrom=? , uidto=? , time=? , type=? , subtype=? , msg=? , "
                   "appid=? , appcode=?,decodemsg=? WHERE id=?");
const QString kExactSql =
    QStringLiteral("select id from msg where uidfrom=? and uidto=? and time=? and type=? and subtype=? and "
                   "msg=? and appid=? and appcode=?");
const QString kByAckIdSql = QStringLiteral("select id from msg where ackid=? or omsid=?");

QVariant subTypeValue(const ChatMsg& message)
{
    return QVariant::fromValue<qint64>(static_cast<qint32>(message.subType));
}

QVariantList exactValues(const ChatMsg& message)
{
    return {u64(message.fromUid), u64(message.toUid), u32(message.time()), u32(message.type), subTypeValue(message),
            message.text, u32(message.appId), message.appCode};
}

// Storing a message runs the same few statements every time (an offline fetch runs them a few
// thousand times in a row): they are the connection's kept statements, since compiling the insert
// cost more than running it.
std::optional<quint64> firstId(DbConnection& db, const QString& sql, const QVariantList& values)
{
    if (const std::optional<qint64> id = db.firstIntegerOfKept(sql, values))
        return static_cast<quint64>(*id);
    return std::nullopt;
}

// What isChatMsgExist() and isChatMsgExistByAckId() look for, on a connection already held.
bool findExact(DbConnection& db, ChatMsg& message)
{
    const std::optional<quint64> found = firstId(db, kExactSql, exactValues(message));
    if (found)
        message.dbId = *found;
    return found.has_value();
}

bool findByAckId(DbConnection& db, ChatMsg& message)
{
    const quint64 key = message.ackId != 0 ? message.ackId : message.omsId;
    if (key == 0)
        return findExact(db, message);
    const std::optional<quint64> found = firstId(db, kByAckIdSql, {u64(key), u64(key)});
    if (found)
        message.dbId = *found;
    return found.has_value();
}

bool insertRow(DbConnection& db, ChatMsg& message)
{
    const bool added = static_cast<bool>(db.executeKept(
        kInsertSql,
        {u64(message.fromUid), u64(message.toUid), u64(message.friendUid), u32(message.time()), u32(message.type),
         message.text, u64(message.multiId), message.multiDesc, u64(message.ackId), u64(message.omsId),
         flag(message.isAck), flag(message.isRead), u32(message.appId), message.appCode, subTypeValue(message),
         flag(message.isPlayed), QVariant::fromValue<qint64>(message.sendStatus()), message.decodeText}));
    if (added)
        message.dbId = static_cast<quint64>(db.lastInsertRowId());
    return added;
}

QVariantList updateValues(const ChatMsg& message)
{
    return {u64(message.multiId), message.multiDesc, u64(message.ackId), u64(message.omsId), flag(message.isAck),
            flag(message.isRead), u64(message.friendUid), flag(message.isPlayed),
            QVariant::fromValue<qint64>(message.sendStatus()), u64(message.fromUid), u64(message.toUid),
            u32(message.time()), u32(message.type), subTypeValue(message), message.text, u32(message.appId),
            message.appCode, message.decodeText, u64(message.dbId)};
}

// How saveChatMsg() went for one message.
struct Saved {
    bool existed = false; // a row already had it (by its ids, else its content)
    bool inserted = false;
    bool written = false;
};

// saveChatMsg() on a connection already held.
Saved saveOn(DbConnection& db, ChatMsg& message)
{
    Saved saved;
    saved.existed = findByAckId(db, message);
    const bool stored = saved.existed && (message.dbId != 0 || findExact(db, message));
    if (!stored) {
        saved.inserted = insertRow(db, message);
        saved.written = saved.inserted;
        return saved;
    }
    // A redelivered copy never undoes what the user already did to the stored message.
    if (auto statement = db.cachedStatement(QStringLiteral("select read, ack, isplayed from msg where id=?"))) {
        if (auto rows = statement.value().query({u64(message.dbId)})) {
            if (rows.value().next()) {
                message.isRead = message.isRead || rows.value().int64(0) != 0;
                message.isAck = message.isAck || rows.value().int64(1) != 0;
                message.isPlayed = message.isPlayed || rows.value().int64(2) != 0;
            }
            rows.value().close();
        }
    }
    saved.written = static_cast<bool>(db.executeKept(kUpdateSql, updateValues(message)));
    return saved;
}

} // namespace

bool MsgDao::addChatMsg(const ChatMsgPtr& message) const
{
    if (!message)
        return false;
    bool added = false;
    inDatabase([&](DbConnection& db) { added = insertRow(db, *message); });
    if (added)
        UserTableAccess::postEvent(kMsgStoredEvent, QVariant::fromValue(message));
    return added;
}

bool MsgDao::updateChatMsg(const ChatMsg& message) const
{
    return update(kUpdateSql, updateValues(message));
}

bool MsgDao::delChatMsg(const ChatMsg& message) const
{
    return update(QStringLiteral("delete from msg WHERE id=?"), {u64(message.dbId)});
}

bool MsgDao::delFailedChatMsg(quint64 rowId) const
{
    return update(QStringLiteral("delete from msg WHERE id=? AND sendstatus=?"),
                  {u64(rowId), QVariant::fromValue<qint64>(MsgBase::Failed)});
}

bool MsgDao::exists(ChatMsg& message, const QString& sql, const QVariantList& values) const
{
    std::optional<quint64> found;
    inDatabase([&](DbConnection& db) { found = firstId(db, sql, values); });
    if (found)
        message.dbId = *found;
    return found.has_value();
}

bool MsgDao::isChatMsgExist(ChatMsg& message) const
{
    bool found = false;
    inDatabase([&](DbConnection& db) { found = findExact(db, message); });
    return found;
}

bool MsgDao::isChatMsgExistByAckId(ChatMsg& message) const
{
    bool found = false;
    inDatabase([&](DbConnection& db) { found = findByAckId(db, message); });
    return found;
}

bool MsgDao::isErpChatMsgExistByBussid(ChatMsg& message) const
{
    if (message.appCode.isEmpty())
        return false;
    return exists(message, QStringLiteral("select id from msg where type=? and appcode=?"),
                  {QVariant::fromValue<qint64>(kChat), message.appCode});
}

bool MsgDao::saveChatMsg(const ChatMsgPtr& message) const
{
    if (!message)
        return false;
    Saved saved;
    inDatabase([&](DbConnection& db) { saved = saveOn(db, *message); });
    if (saved.inserted)
        UserTableAccess::postEvent(kMsgStoredEvent, QVariant::fromValue(message));
    return saved.written;
}

namespace {

// Runs `save` for each message in one transaction; once it is committed, for each message in
// order, posts 1600 when it was inserted, then hands `took` its outcome. False when the
// transaction failed: then no message keeps the row id the rolled-back statements gave it.
bool saveTogether(const UserTableAccess& access, const QList<ChatMsgPtr>& messages,
                  const std::function<Saved(DbConnection&, ChatMsg&)>& save,
                  const std::function<void(qsizetype index, const Saved& outcome)>& took)
{
    QList<Saved> outcomes(messages.size());
    QList<quint64> formerIds;
    for (const ChatMsgPtr& message : messages)
        formerIds.append(message ? message->dbId : 0);
    const bool committed = access.inTransaction([&](DbConnection& db) {
        for (qsizetype i = 0; i < messages.size(); ++i) {
            if (messages.at(i))
                outcomes[i] = save(db, *messages.at(i));
            // A failing statement can end the whole transaction (a full disk, an I/O error): the
            // statements after it would each commit by themselves while the list is reported
            // as not stored.
            if (!db.isInTransaction())
                return false;
        }
        return true;
    });
    if (!committed) {
        LOG_ERROR("storing %td received messages failed", messages.size());
        for (qsizetype i = 0; i < messages.size(); ++i) {
            if (messages.at(i))
                messages.at(i)->dbId = formerIds.at(i);
        }
        return false;
    }
    for (qsizetype i = 0; i < messages.size(); ++i) {
        if (outcomes.at(i).inserted)
            UserTableAccess::postEvent(MsgDao::kMsgStoredEvent, QVariant::fromValue(messages.at(i)));
        took(i, outcomes.at(i));
    }
    return true;
}

} // namespace

bool MsgDao::saveReceivedChatMsgs(const QList<ChatMsgPtr>& messages, const SavedHandler& saved) const
{
    return saveTogether(m_access, messages, saveOn, [&](qsizetype i, const Saved& outcome) {
        if (outcome.written && saved)
            saved(messages.at(i), outcome.existed);
    });
}

std::optional<QList<MsgDao::NewMsgOutcome>> MsgDao::saveNewChatMsgs(const QList<ChatMsgPtr>& messages, CopyCheck check) const
{
    const auto saveUnlessStored = [check](DbConnection& db, ChatMsg& message) {
        const bool stored = check == CopyCheck::ByContent ? findExact(db, message) : findByAckId(db, message);
        return stored ? Saved{.existed = true} : saveOn(db, message);
    };
    QList<NewMsgOutcome> outcomes(messages.size(), NewMsgOutcome::NotWritten);
    const bool committed = saveTogether(m_access, messages, saveUnlessStored, [&](qsizetype i, const Saved& saved) {
        outcomes[i] = saved.written ? NewMsgOutcome::Stored : saved.existed ? NewMsgOutcome::CopyFound : NewMsgOutcome::NotWritten;
    });
    if (!committed)
        return std::nullopt;
    return outcomes;
}

bool MsgDao::saveErpChatMsg(const ChatMsgPtr& message) const
{
    if (!message)
        return false;
    if (isErpChatMsgExistByBussid(*message) && (message->dbId != 0 || isChatMsgExist(*message)))
        delChatMsg(*message);
    return addChatMsg(message);
}

bool MsgDao::ackMsg(const ChatMsg& message) const
{
    return update(QStringLiteral("UPDATE msg SET ack=?, read=? WHERE id=?"), {flag(true), flag(true), u64(message.dbId)});
}

bool MsgDao::setMsgRead(quint64 rowId) const
{
    return update(QStringLiteral("UPDATE msg SET read=? WHERE id=? and read=?"), {flag(true), u64(rowId), flag(false)});
}

void MsgDao::setAllChatMsgRead(quint64 friendUid) const
{
    update(QStringLiteral("UPDATE msg SET read=? WHERE uidfrnd=? and type in (?, ?, ?) and read=?"),
           {flag(true), u64(friendUid), kChat, kSignificanceChat, kXmlAppMsg, flag(false)});
}

bool MsgDao::setFriendChatMsgAckRead(quint64 friendUid) const
{
    return update(QStringLiteral("UPDATE msg SET ack=?, read=? WHERE uidfrnd=? AND type in (?,?,?) AND (ack=? OR read=?)"),
                  {flag(true), flag(true), u64(friendUid), kChat, kSignificanceChat, kXmlAppMsg, flag(false), flag(false)});
}

void MsgDao::setAllMsgAck(const QList<quint64>& friendUids) const
{
    inDatabase([&](DbConnection& db) {
        msg_table::forEachIdChunk(friendUids, 0, [&](const QString& placeholders, const QVariantList& values) {
            if (const platform::Status done = db.executeUpdate(
                    QStringLiteral("UPDATE msg SET ack=1, read=1 WHERE uidfrnd in (%1) and ack = 0").arg(placeholders), values);
                !done)
                LOG_ERROR("acknowledging messages failed: %@", done.error().localizedDescription());
        });
    });
}

bool MsgDao::deleteAllMsgWithUid(quint64 uid) const
{
    const bool deleted = update(QStringLiteral("delete from msg where type in (?, ?) and ( uidfrom=? or uidto=? ) "),
                                {kChat, kSignificanceChat, u64(uid), u64(uid)});
    if (deleted)
        UserTableAccess::postEvent(kConversationDeletedEvent, QVariantMap{{QStringLiteral("type"), kOneToOneConversationType},
                                                         {QStringLiteral("ex_id"), QString::number(uid)}});
    return deleted;
}

bool MsgDao::ackAppMsg(const ChatMsg& message) const
{
    if (message.type != kJsonAppMsg && message.type != kXmlAppMsg)
        return false;
    return update(QStringLiteral("UPDATE msg set ack=?, read=? WHERE type=? and appid=? and appcode=? and time=?"),
                  {flag(true), flag(true), u32(message.type), u32(message.appId), message.appCode, u32(message.time())});
}

bool MsgDao::ackAllAppMsgWithAppId(quint32 appId, const QString& appCode, bool isRead) const
{
    return update(QStringLiteral("UPDATE msg SET ack=?, read=? WHERE type in(?,?,?) and appid=? and appcode=?"),
                  {flag(true), flag(isRead), kJsonAppMsg, kOtherAppMsg, kXmlAppMsg, u32(appId), appCode});
}

void MsgDao::setAllAppMsgRead(quint32 appId, const QString& appCode) const
{
    update(QStringLiteral("UPDATE msg SET read=? WHERE appid=? and appcode=? and type in (?, ?) and read=?"),
           {flag(true), u32(appId), appCode, kJsonAppMsg, kXmlAppMsg, flag(false)});
}

void MsgDao::setAppMsgRead(quint32 appId, const QString& appCode, quint64 rowId) const
{
    update(QStringLiteral("UPDATE msg SET read=? WHERE appid=? and appcode=? and id = ? and type in (?, ?) and read=?"),
           {flag(true), u32(appId), appCode, u64(rowId), kJsonAppMsg, kXmlAppMsg, flag(false)});
}

bool MsgDao::setAppMsgAckRead(quint32 appId, const QString& appCode) const
{
    return update(QStringLiteral("UPDATE msg SET ack=?, read=? WHERE appid=? AND appcode=? AND type in (?,?) AND (ack=? OR "
                                 "read=?)"),
                  {flag(true), flag(true), u32(appId), appCode, kJsonAppMsg, kXmlAppMsg, flag(false), flag(false)});
}

bool MsgDao::deleteAllAppMsgWithAppId(quint32 appId, const QString& appCode) const
{
    const bool deleted = update(QStringLiteral("delete from msg where type in (?,?) and appid=? and appcode=?"),
                                {kJsonAppMsg, kXmlAppMsg, u32(appId), appCode});
    if (deleted)
        UserTableAccess::postEvent(kAppMessagesDeletedEvent, QVariantMap{{QStringLiteral("appid"), QVariant::fromValue<quint32>(appId)},
                                                        {QStringLiteral("appcode"), appCode}});
    return deleted;
}
