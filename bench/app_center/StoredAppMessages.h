#pragma once

// The message table of a user who has used the client for a while, the ground of the
// application-message benchmarks: 100,000 rows in the current user's keyed database, three in
// five one-to-one chat with 200 friends and two in five application messages (type 100, JSON
// bodies) of 50 applications, 800 each, a quarter of them unread. One second apart, the row id
// and the time rising together; every row has an acknowledgement id of its own.

#include "RawInserts.h"
#include "UserDatabases.h"

#include "message/db/UserTableAccess.h"
#include "user/core/CurUserInfo.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/DbQueue.h"
#include "shell/core/InterfaceFactory.h"

#include "platform/Bundle.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <sqlite3.h>

#include <cstdio>

namespace appmsgbench {

constexpr quint64 kMe = 3000001;
constexpr int kStoredRows = 100000;
constexpr int kApplications = 50;
constexpr int kMessagesPerApplication = kStoredRows * 2 / 5 / kApplications;
constexpr quint32 kFirstStoredTime = 1600000000;
// New messages take acknowledgement ids from here on, above every stored one.
constexpr quint64 kFirstNewAckId = 10000000;

inline quint32 appIdOf(int application)
{
    return 7000 + quint32(application);
}

inline QString appCodeOf(int application)
{
    return QString::number(appIdOf(application)) + QStringLiteral("01");
}

// The body an application sends: its id and code, a business id and the text shown.
inline QString jsonBody(quint32 appId, const QString& appCode, const QString& text)
{
    const QJsonObject body{{QStringLiteral("appid"), qint64(appId)},
                           {QStringLiteral("permcode"), appCode},
                           {QStringLiteral("bussid"), QStringLiteral("B1001")},
                           {QStringLiteral("msgbody"), text}};
    return QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact));
}

inline QString noticeText(int i)
{
    return QStringLiteral("您的第%1号申请已受理，请于三个工作日内到学院办公室领取材料。").arg(i);
}

// Row i of the table: an application message when i % 5 is 3 or 4 (application (i / 5) % 50),
// else a chat message.
inline bool isApplicationRow(int i)
{
    return i % 5 >= 3;
}

inline int applicationOfRow(int i)
{
    return (i / 5) % kApplications;
}

inline void fillMessageTable(sqlite3* db)
{
    benchsupport::rawInsertsInOneTransaction(
        db,
        "INSERT INTO msg (uidfrom, uidto, uidfrnd, time, type, msg, mutiid, mutidesc, ackid, omsid, ack, read, appid, "
        "appcode, subtype, isplayed, sendstatus, decodemsg) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        kStoredRows, [](sqlite3_stmt* insert, int i) {
            const bool application = isApplicationRow(i);
            const int app = applicationOfRow(i);
            const quint64 peer = 100 + quint64(i % 200);
            const bool mine = !application && i % 2 == 0;
            const bool read = !application || (i / 250) % 4 != 0;
            const QByteArray text = (application ? jsonBody(appIdOf(app), appCodeOf(app), noticeText(i))
                                                 : QStringLiteral("第%1条消息，明天见").arg(i))
                                        .toUtf8();
            const QByteArray shown = (application ? noticeText(i) : QString::fromUtf8(text)).toUtf8();
            const QByteArray code = application ? appCodeOf(app).toUtf8() : QByteArray();
            sqlite3_bind_int64(insert, 1, sqlite3_int64(application ? 0 : (mine ? kMe : peer)));
            sqlite3_bind_int64(insert, 2, sqlite3_int64(application || !mine ? kMe : peer));
            sqlite3_bind_int64(insert, 3, sqlite3_int64(application ? 0 : peer));
            sqlite3_bind_int64(insert, 4, kFirstStoredTime + i);
            sqlite3_bind_int(insert, 5, application ? 100 : 0);
            sqlite3_bind_text(insert, 6, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 7, 3);
            sqlite3_bind_text(insert, 8, "113|iPhone", -1, SQLITE_STATIC);
            sqlite3_bind_int64(insert, 9, i + 1);
            sqlite3_bind_int64(insert, 10, 0);
            sqlite3_bind_int(insert, 11, read ? 1 : 0);
            sqlite3_bind_int(insert, 12, read ? 1 : 0);
            sqlite3_bind_int64(insert, 13, application ? appIdOf(app) : 0);
            sqlite3_bind_text(insert, 14, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 15, 1);
            sqlite3_bind_int(insert, 16, 0);
            sqlite3_bind_int(insert, 17, 1);
            sqlite3_bind_text(insert, 18, shown.constData(), int(shown.size()), SQLITE_TRANSIENT);
        });
}

// Makes kMe the current user with his databases set up in `folder` from the built templates,
// keyed, in the registry as a login sets them up, and fills his message table. Answers whether
// the table holds the 100,000 rows.
inline bool setUpStoredMessages(const QString& folder)
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    CurUserInfo::instance().setQwUid(kMe);
    if (!benchsupport::setUpUserDatabases(folder, kMe))
        return false;
    const std::shared_ptr<DbQueue> queue = UserTableAccess::currentUserQueue()();
    if (!queue)
        return false;
    sqlite3_int64 rows = 0;
    queue->inDatabase([&](DbConnection& db) {
        fillMessageTable(db.sqliteHandle());
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db.sqliteHandle(), "SELECT count(*) FROM msg", -1, &count, nullptr);
        if (sqlite3_step(count) == SQLITE_ROW)
            rows = sqlite3_column_int64(count, 0);
        sqlite3_finalize(count);
    });
    return rows == kStoredRows;
}

// Prints what is buffered and closes the user's databases. Called while the application object
// still lives: closing waits for a job on each database's own thread, which can no longer be
// woken once the application object is gone.
inline void closeStoredMessages()
{
    std::fflush(stdout);
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
}

} // namespace appmsgbench
