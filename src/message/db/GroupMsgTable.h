#pragma once

#include <QString>
#include <QStringList>

// The SQL of table `groupmsg` shared by its DAO and the upgrade.
namespace groupmsg_table {

inline const QString kCreateMissingTable = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS groupmsg ([id] integer NOT NULL PRIMARY KEY AUTOINCREMENT,[time] integer DEFAULT "
    "0,[type] integer,[content] text,[ack] boolean DEFAULT 'false',[read] boolean DEFAULT 'false',[gid] "
    "text,[gType] integer,[msgid] integer,[subtype] integer,[isplayed] Boolean DEFAULT 'false',[sendStatus] "
    "VARCHAR,decodemsg TEXT DEFAULT NULL)");

inline QStringList indexes()
{
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS [idx_groupmsg_time] ON [groupmsg] ([time]);"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS [idx_groupmsg_read_type] ON [groupmsg] ([read], [type]);"),
            // Group pages, counts and newest rows select one group's rows by row id; the
            // duplicate check of a received batch looks its server ids up.
            QStringLiteral("CREATE INDEX IF NOT EXISTS [idx_groupmsg_gid_id] ON [groupmsg] ([gid], [id]);"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS [idx_groupmsg_msgid] ON [groupmsg] ([msgid]);")};
}

} // namespace groupmsg_table
