#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

class DbResultSet;

// The SQL shared by the message table's writes, reads and upgrade.
namespace msg_table {

inline const QString kCreateTable = QStringLiteral(
    "CREATE TABLE msg (msg TEXT DEFAULT NULL,decodemsg TEXT,id integer  PRIMARY KEY DEFAULT NULL,[uidfrom] "
    "integer,[uidto] integer,[time] integer DEFAULT 0,[type] integer,[mutiid] integer,[mutidesc] text,[ackid] "
    "integer,[ack] boolean DEFAULT 'false',[read] boolean DEFAULT 'false',[omsid] integer,[uidfrnd] "
    "integer,[appid] integer DEFAULT 0,[subtype] integer,[isplayed] Boolean DEFAULT 'false',[appcode] "
    "Varchar,[sendStatus] VARCHAR)");
// The same for a database made before the table existed.
inline const QString kCreateMissingTable = QString(kCreateTable).replace(
    QStringLiteral("CREATE TABLE msg"), QStringLiteral("CREATE TABLE IF NOT EXISTS msg"));
inline const QString kTimeIndex = QStringLiteral("CREATE INDEX IF NOT EXISTS [idx_msg_time] ON [msg] ([time]);");
inline const QString kReadTypeIndex =
    QStringLiteral("CREATE INDEX IF NOT EXISTS [idx_msg_read_type] ON [msg] ([read], [type]);");
// Conversation pages select one peer's rows by row id; saves of received messages look their
// ids up in both id columns. Without these both scan the whole table.
inline const QString kPeerIndex =
    QStringLiteral("CREATE INDEX IF NOT EXISTS [idx_msg_uidfrnd_id] ON [msg] ([uidfrnd], [id]);");
inline const QString kAckIdIndex = QStringLiteral("CREATE INDEX IF NOT EXISTS [idx_msg_ackid] ON [msg] ([ackid]);");
inline const QString kOmsIdIndex = QStringLiteral("CREATE INDEX IF NOT EXISTS [idx_msg_omsid] ON [msg] ([omsid]);");

inline QStringList indexes()
{
    return {kTimeIndex, kReadTypeIndex, kPeerIndex, kAckIdIndex, kOmsIdIndex};
}

// Message types the statements select by.
namespace types {
inline constexpr qint64 kChat = 0;
inline constexpr qint64 kSignificanceChat = 195;
inline constexpr qint64 kJsonAppMsg = 100;
inline constexpr qint64 kXmlAppMsg = 101;
// Acknowledged together with the application messages, though nothing else reads it.
inline constexpr qint64 kOtherAppMsg = 200;
} // namespace types

// The most variables one statement may bind in the SQLCipher we link.
inline constexpr qsizetype kMaxVariables = 999;

// Above this many listed conversations an unread count reads every unread row once (through the
// (read, type) index) and keeps the listed ones: a whole conversation list's peers would each
// have all their messages walked through the (uidfrnd, id) or (gid, id) index otherwise.
inline constexpr qsizetype kListedCountedTogether = 64;

// Runs `run` once per chunk of the ids, each chunk small enough that its "?" list and the
// statement's `otherVariables` stay within the limit. `run` gets the "?,?,..." text and the
// chunk's bound values.
void forEachIdChunk(const QList<quint64>& ids, qsizetype otherVariables,
                    const std::function<void(const QString& placeholders, const QVariantList& values)>& run);
// The same for values already bound (group ids as text, say).
void forEachChunk(const QVariantList& values, qsizetype otherVariables,
                  const std::function<void(const QString& placeholders, const QVariantList& values)>& run);
// Group ids as bound values.
QVariantList textValues(const QStringList& texts);

inline QVariant u64(quint64 value)
{
    return QVariant::fromValue<quint64>(value);
}

inline QVariant u32(quint32 value)
{
    return QVariant::fromValue<quint32>(value);
}

inline QVariant flag(bool value)
{
    return QVariant::fromValue<qint64>(value ? 1 : 0);
}

} // namespace msg_table
