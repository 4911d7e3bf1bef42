// A day's birthday reminders: a remind list of 500 people whose birthday is the list's day turned
// into 500 stored reminders (each message built, decoded and inserted through MsgDao, the day
// remembered, the summary handed on) against raw prepared inserts of the same rows in one
// transaction, on the same keyed (SQLCipher) user database a login sets up.
#include "secondary/birthday_wishes/remind/BirthdayRemindMsg.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/DbQueue.h"
#include "message/ChatMsgProcess.h"
#include "message/db/UserTableAccess.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Sandbox.h"
#include "platform/UserDefaults.h"

#include "RatioMain.h"
#include "RawInserts.h"
#include "UserDatabases.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <memory>

namespace {

constexpr int kReminded = 500;
constexpr quint64 kMe = 100001;
constexpr qint64 kListTime = 1781503200; // 2026-06-15, the list's day
const char* const kInsert =
    "INSERT INTO msg (uidfrom, uidto, uidfrnd, time, type, msg, mutiid, mutidesc, ackid, omsid, ack, read, appid, "
    "appcode, subtype, isplayed, sendstatus, decodemsg) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

BirthRemindList remindList()
{
    BirthRemindList list;
    list.swResultCode = 200;
    list.qwUpdateTime = kListTime;
    QList<BirthRemindUser> users;
    for (int i = 0; i < kReminded; ++i) {
        BirthRemindUser user;
        user.qwUid = 300000 + i;
        user.strUserName = QStringLiteral("同学%1").arg(i);
        user.strBirthday = QStringLiteral("20010615");
        users.append(user);
    }
    list.remindUsers = users;
    return list;
}

// The rows the run stores, built once as the run builds them.
QList<ChatMsgPtr> reminderRows(const BirthRemindList& list)
{
    QList<ChatMsgPtr> rows;
    for (const BirthRemindUser& user : *list.remindUsers) {
        const QString body = QString::fromUtf8(
            QJsonDocument(QJsonObject{{QStringLiteral("content"), platform::format(BirthdayRemindMsg::kTodaySentence, user.strUserName)},
                                      {QStringLiteral("uid"), QString::number(user.qwUid)},
                                      {QStringLiteral("name"), user.strUserName}})
                .toJson(QJsonDocument::Compact));
        rows.append(BirthdayRemindMsg::sharedBirthdayRemindMsg().makeChatMs(body));
    }
    return rows;
}

class KeyedUserStore {
public:
    KeyedUserStore()
    {
        (void)platform::Sandbox::setDataRoot(m_sandbox.path());
        CurUserInfo::instance().setQwUid(kMe);
        m_open = benchsupport::setUpUserDatabases(m_cache.path(), kMe);
    }
    ~KeyedUserStore()
    {
        if (m_open)
            DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
        // Written now, so nothing is left to write into the sandbox once it is gone.
        (void)platform::UserDefaults::standardUserDefaults().synchronize();
    }
    bool isOpen() const { return m_open; }
    // An empty table and no remembered day, for the next iteration.
    void clear()
    {
        UserTableAccess(UserTableAccess::currentUserQueue()).update(QStringLiteral("DELETE FROM msg"), {});
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(BirthdayRemindMsg::kLastRemindTimeKey);
    }
    template<typename Block>
    void inDatabase(Block block)
    {
        UserTableAccess::currentUserQueue()()->inDatabase([&](DbConnection& db) { block(db.sqliteHandle()); });
    }

private:
    QTemporaryDir m_sandbox;
    QTemporaryDir m_cache;
    bool m_open = false;
};

// Made by the first benchmark that needs it, closed by main while the application object lives:
// closing waits for a job on the database's own thread, which can no longer be woken at exit.
std::unique_ptr<KeyedUserStore>& heldStore()
{
    static std::unique_ptr<KeyedUserStore> held;
    return held;
}

KeyedUserStore& store()
{
    std::unique_ptr<KeyedUserStore>& held = heldStore();
    if (!held)
        held = std::make_unique<KeyedUserStore>();
    return *held;
}

void BM_RemindRunStores500(benchmark::State& state)
{
    KeyedUserStore& keyed = store();
    if (!keyed.isOpen()) {
        state.SkipWithError("no user database");
        return;
    }
    const BirthRemindList list = remindList();
    for (auto _ : state) {
        state.PauseTiming();
        keyed.clear();
        state.ResumeTiming();
        BirthdayRemindMsg::sharedBirthdayRemindMsg().remindWithList(list);
    }
    state.SetItemsProcessed(state.iterations() * kReminded);
}
BENCHMARK(BM_RemindRunStores500)->Unit(benchmark::kMillisecond);

void BM_RawReminderInserts(benchmark::State& state)
{
    KeyedUserStore& keyed = store();
    if (!keyed.isOpen()) {
        state.SkipWithError("no user database");
        return;
    }
    QList<QByteArray> texts;
    QList<QByteArray> decoded;
    for (const ChatMsgPtr& row : reminderRows(remindList())) {
        texts << row->text.toUtf8();
        decoded << row->decodeText.toUtf8();
    }
    const QByteArray appCode = BirthdayRemindMsg::kBirthdayRemindAppCode.toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        keyed.clear();
        state.ResumeTiming();
        keyed.inDatabase([&](sqlite3* db) {
            benchsupport::rawInsertsInOneTransaction(db, kInsert, kReminded, [&](sqlite3_stmt* insert, int i) {
                sqlite3_bind_int64(insert, 1, 0);
                sqlite3_bind_int64(insert, 2, kMe);
                sqlite3_bind_int64(insert, 3, 0);
                sqlite3_bind_int64(insert, 4, kListTime);
                sqlite3_bind_int64(insert, 5, 100);
                sqlite3_bind_text(insert, 6, texts[i].constData(), int(texts[i].size()), SQLITE_STATIC);
                sqlite3_bind_int64(insert, 7, 0);
                sqlite3_bind_text(insert, 8, "", 0, SQLITE_STATIC);
                sqlite3_bind_int64(insert, 9, 0);
                sqlite3_bind_int64(insert, 10, 0);
                sqlite3_bind_int64(insert, 11, 1);
                sqlite3_bind_int64(insert, 12, 0);
                sqlite3_bind_int64(insert, 13, 11);
                sqlite3_bind_text(insert, 14, appCode.constData(), int(appCode.size()), SQLITE_STATIC);
                sqlite3_bind_int64(insert, 15, 1);
                sqlite3_bind_int64(insert, 16, 0);
                sqlite3_bind_int64(insert, 17, 1);
                sqlite3_bind_text(insert, 18, decoded[i].constData(), int(decoded[i].size()), SQLITE_STATIC);
            });
        });
    }
    state.SetItemsProcessed(state.iterations() * kReminded);
}
BENCHMARK(BM_RawReminderInserts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("TZ", "Asia/Shanghai");
    QCoreApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    const int result = benchsupport::runWithRatios(
        argc, argv,
        {{"a remind list of 500 turned into stored reminders vs 500 raw inserts in one transaction",
          "BM_RemindRunStores500", "BM_RawReminderInserts"}});
    heldStore().reset();
    return result;
}
