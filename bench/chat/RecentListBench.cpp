// The conversation list against the raw work it cannot avoid, on the registry's keyed user
// database of 2,000 conversation rows over 200,000 stored messages:
// - a cold load, every peer in the user cache, from the list's load start to its rows drawn,
//   vs a raw SELECT of `recent` and the two grouped unread counts on the same connection, read
//   where a load would start, after a round of the list;
// - the same load with a tenth of the peers unknown to the cache, the user service answering
//   each of them 20 ms late (the rows' time; the "names_ms" counter: when the last name came),
//   vs the same raw reads after such a round, with its seconds of waiting for the names;
// - a burst of 1,000 arriving messages over 50 peers: the main thread's CPU time for the burst
//   (the "reloads" counter: how often the table was laid out again) vs 1,000 inserts of the
//   same messages in one transaction.
#include "chat/controller/ChatRecentHandler.h"
#include "chat/controller/GroupChatRecentHandler.h"
#include "chat/controller/RecentChatDecorator.h"
#include "chat/controller/RecentGroupChatDecorator.h"
#include "chat/controller/RecentViewController.h"
#include "chat/controller/SystemRecentHandler.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "group/core/GroupInterface.h"
#include "message/ChatMsg.h"
#include "message/db/MsgTable.h"
#include "user/core/CurUserInfo.h"
#include "user/core/DetailUserInfo.h"
#include "user/core/UserInterface.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/UserDatabaseCalls.h"
#include "foundation/dispatch/GlobalSerialQueue.h"
#include "foundation/event/UiNotification.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/UIImage.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include "OffscreenByDefault.h"
#include "RatioMain.h"
#include "RawInserts.h"
#include "RawRows.h"
#include "UserDatabases.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

constexpr quint64 kMe = 3000001;
constexpr int kPeers = 1800;
constexpr int kGroups = 200;
constexpr int kMessagesPerConversation = 100; // 2,000 x 100 = 200,000
constexpr int kUnknownEvery = 10;
constexpr auto kServerDelay = std::chrono::milliseconds(20);
constexpr int kBurst = 1000;
constexpr int kBurstPeers = 50;
constexpr quint32 kFirstTime = 1700000000;

const char* const kChatInsert = "INSERT INTO msg (msg, decodemsg, uidfrom, uidto, time, type, ack, read, uidfrnd, "
                                "subtype, sendStatus) VALUES (?,?,?,?,?,?,?,?,?,?,?)";
const char* const kGroupInsert = "INSERT INTO groupmsg (time, type, content, ack, read, gid, gType, msgid, subtype, "
                                 "sendStatus, decodemsg) VALUES (?,?,?,?,?,?,?,?,?,?,?)";
const char* const kRecentInsert = "INSERT INTO recent (time, type, uid, detail, appid, appcode, localtime, stick) "
                                  "VALUES (?,?,?,?,0,'',?,?)";
const char* const kRecentSelect = "SELECT * FROM recent ORDER BY time DESC";
const char* const kChatUnread = "select count(*), uidfrnd from msg where type in (0, 195) and read=0 group by uidfrnd";
const char* const kGroupUnread =
    "SELECT count(*), gid FROM groupmsg WHERE type in (0, 2, 4) AND read=0 group by gid";

quint64 peerUid(int peer)
{
    return 4000000 + quint64(peer);
}

QByteArray groupKey(int group)
{
    return QByteArray::number(600000 + group);
}

void bindText(sqlite3_stmt* statement, int index, const QByteArray& text)
{
    sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// The user service: the cache knows every peer but every `unknownEvery`-th, whose records only
// the server has; the server answers one request at a time, each after kServerDelay (on its own
// thread, then on the main queue, as the user cache does). Any thread.
class DelayedUserService final : public UserInterface {
public:
    void setUnknownEvery(int every) { m_unknownEvery.store(every); }

    DetailUserInfoPtr userInfoFromMemoryWithUid(std::uint64_t uid) override { return cached(uid); }
    DetailUserInfoPtr userInfoFromMemoryWithUid(std::uint64_t uid, bool) override { return cached(uid); }
    DetailUserInfoPtr userInfoFromDiskSyncWithUid(std::uint64_t, ErrorOut) override { return nullptr; }
    DetailUserInfoPtr userInfoSyncWithUid(std::uint64_t uid, ErrorOut error) override
    {
        if (DetailUserInfoPtr user = cached(uid))
            return user;
        return userInfoFromNetSyncWithUid(uid, error);
    }
    DetailUserInfoPtr userInfoFromNetSyncWithUid(std::uint64_t uid, ErrorOut) override
    {
        std::this_thread::sleep_for(kServerDelay); // the server's answer on the wire
        return record(uid);
    }
    void userInfoFromNetWithUid(std::uint64_t uid, UserInfoCompletion complete) override
    {
        m_server->async([this, uid, complete = std::move(complete)] {
            DetailUserInfoPtr user = userInfoFromNetSyncWithUid(uid, nullptr);
            platform::DispatchQueue::main()->async([user, complete] {
                if (complete)
                    complete(user, UserInfoCacheType::Server, std::nullopt);
            });
        });
    }

private:
    DetailUserInfoPtr cached(std::uint64_t uid) const
    {
        const int every = m_unknownEvery.load();
        return every > 0 && (uid - peerUid(0)) % quint64(every) == 0 ? nullptr : record(uid);
    }
    static DetailUserInfoPtr record(std::uint64_t uid)
    {
        auto user = std::make_shared<DetailUserInfo>();
        user->qwUid = uid;
        user->strNickName = QStringLiteral("同学%1").arg(uid - peerUid(0));
        // A built-in picture: the bench has no avatar server, and a download that cannot connect
        // is tried again at every load, which no list with a server pays once its pictures came.
        user->dwSysAvatar = 1 + uid % 8;
        return user;
    }

    std::atomic<int> m_unknownEvery = 0;
    platform::DispatchQueuePtr m_server = platform::DispatchQueue::createSerial(QStringLiteral("bench.users"));
};

std::shared_ptr<DelayedUserService>& userService()
{
    static auto* service = new std::shared_ptr<DelayedUserService>(std::make_shared<DelayedUserService>());
    return *service;
}

// Runs `work` with the registry's user database connection.
void withDatabase(const std::function<void(sqlite3*)>& work)
{
    user_db::currentUserQueue()->inDatabase([&](DbConnection& db) { work(db.sqliteHandle()); });
}

// The registry's user database of the current user with the 2,000 conversations, and the groups
// in the group stand-in. Made once.
class Conversations {
public:
    Conversations()
    {
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        CurUserInfo::instance().setQwUid(kMe);
        CurUserInfo::instance().setDwUnitId(7);
        ok = benchsupport::setUpUserDatabases(m_dir.path(), kMe);
        if (!ok)
            return;
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface, [] { return userService(); });
        GroupInterface::registerInterface(InterfaceFactory::factory());
        for (int group = 0; group < kGroups; ++group) {
            auto record = std::make_shared<GroupInfo>();
            record->dwGid = quint32(groupKey(group).toUInt());
            record->dwType = 3841;
            record->strName = QStringLiteral("学习小组%1").arg(group);
            record->bIsAlreadyJoin = true;
            GroupInterface::singleton()->saveGroupInfo(record);
        }
        withDatabase([](sqlite3* db) {
            // Every fifth conversation has its last two messages unread.
            benchsupport::rawInsertsInOneTransaction(db, kChatInsert, kPeers * kMessagesPerConversation, [](sqlite3_stmt* insert, int i) {
                const int peer = i / kMessagesPerConversation;
                const int n = i % kMessagesPerConversation;
                const bool mine = n % 2 == 0;
                const QByteArray text = QStringLiteral("第%1条：明天下午三点图书馆见").arg(n).toUtf8();
                bindText(insert, 1, text);
                bindText(insert, 2, text);
                sqlite3_bind_int64(insert, 3, sqlite3_int64(mine ? kMe : peerUid(peer)));
                sqlite3_bind_int64(insert, 4, sqlite3_int64(mine ? peerUid(peer) : kMe));
                sqlite3_bind_int64(insert, 5, kFirstTime + peer * 200 + n);
                sqlite3_bind_int64(insert, 6, msg_table::types::kChat);
                sqlite3_bind_int64(insert, 7, 1);
                sqlite3_bind_int64(insert, 8, peer % 5 == 0 && n >= kMessagesPerConversation - 2 ? 0 : 1);
                sqlite3_bind_int64(insert, 9, sqlite3_int64(peerUid(peer)));
                sqlite3_bind_int64(insert, 10, 0);
                bindText(insert, 11, "1");
            });
            benchsupport::rawInsertsInOneTransaction(db, kGroupInsert, kGroups * kMessagesPerConversation, [](sqlite3_stmt* insert, int i) {
                const int group = i / kMessagesPerConversation;
                const int n = i % kMessagesPerConversation;
                const QByteArray text = QStringLiteral("第%1条：期末复习资料在群文件里").arg(n).toUtf8();
                sqlite3_bind_int64(insert, 1, kFirstTime + group * 200 + n);
                sqlite3_bind_int64(insert, 2, 0);
                bindText(insert, 3, text);
                sqlite3_bind_int64(insert, 4, 1);
                sqlite3_bind_int64(insert, 5, group % 5 == 0 && n >= kMessagesPerConversation - 2 ? 0 : 1);
                bindText(insert, 6, groupKey(group));
                sqlite3_bind_int64(insert, 7, 1);
                sqlite3_bind_int64(insert, 8, sqlite3_int64(group) * 1000 + n + 1);
                sqlite3_bind_int64(insert, 9, 0);
                bindText(insert, 10, "1");
                bindText(insert, 11, text);
            });
            benchsupport::rawInsertsInOneTransaction(db, kRecentInsert, kPeers + kGroups, [](sqlite3_stmt* insert, int i) {
                const bool group = i >= kPeers;
                const int index = group ? i - kPeers : i;
                sqlite3_bind_int64(insert, 1, kFirstTime + index * 200 + kMessagesPerConversation - 1);
                sqlite3_bind_int64(insert, 2, group ? RecentInfo::GroupRow : RecentInfo::FriendRow);
                bindText(insert, 3, group ? groupKey(index) : QByteArray::number(peerUid(index)));
                bindText(insert, 4, QStringLiteral("明天下午三点图书馆见").toUtf8());
                sqlite3_bind_int64(insert, 5, kFirstTime);
                // A few pinned conversations.
                sqlite3_bind_int64(insert, 6, i % 400 == 7 ? kFirstTime + i : 0);
            });
        });
    }

    bool ok = false;

    // The 200,000 messages' files, once the databases are closed.
    void removeFiles() { m_dir.remove(); }

private:
    QTemporaryDir m_dir;
};

// Made on first use and never destroyed: the databases in it close at the end of main().
Conversations*& madeConversations()
{
    static Conversations* made = nullptr;
    return made;
}

Conversations& conversations()
{
    Conversations*& made = madeConversations();
    if (!made)
        made = new Conversations;
    return *made;
}

// Whether the conversations are stored; a benchmark without them is skipped with the reason.
bool conversationsReady(benchmark::State& state)
{
    if (conversations().ok)
        return true;
    state.SkipWithError("the user database could not be set up");
    return false;
}

// The list with the factory's chains (the network-state link left out: it has no part in
// loading or merging) and the probe at the head of its decorators, counting how often its table asks for its rows again.
class CountingRecentList : public RecentViewController {
public:
    int numberOfRowsInSection(UITableView* tableView, int section) override
    {
        ++tableLayouts;
        return RecentViewController::numberOfRowsInSection(tableView, section);
    }
    int tableLayouts = 0;
};

// The head of the decorator chain: tells when the stored rows are in and what the unread total
// is, and passes both on.
class ListProbe final : public RecentDecorator {
public:
    using RecentDecorator::RecentDecorator;
    void historyDataDidLoad() override
    {
        RecentDecorator::historyDataDidLoad();
        if (onLoaded)
            onLoaded();
    }
    void unreadMessageChange(quint64 count) override
    {
        RecentDecorator::unreadMessageChange(count);
        unread = count;
        if (onUnread)
            onUnread(count);
    }
    std::function<void()> onLoaded;
    std::function<void(quint64)> onUnread;
    quint64 unread = 0;
};

struct OpenList {
    CountingRecentList* list = nullptr;
    ListProbe* probe = nullptr;
};

OpenList makeList()
{
    OpenList made;
    made.list = ZqBaseViewController::create<CountingRecentList>();
    std::shared_ptr<RecentDecorator> decorators;
    decorators = RecentDecorator::make<RecentChatDecorator>(made.list, std::move(decorators));
    decorators = RecentDecorator::make<RecentGroupChatDecorator>(made.list, std::move(decorators));
    auto probe = RecentDecorator::make<ListProbe>(made.list, std::move(decorators));
    made.probe = probe.get();
    made.list->setDecorator(std::move(probe));
    std::unique_ptr<RecentHandler> handlers = std::make_unique<ChatRecentHandler>(made.list, nullptr);
    handlers = std::make_unique<GroupChatRecentHandler>(made.list, std::move(handlers));
    handlers = std::make_unique<SystemRecentHandler>(made.list, std::move(handlers));
    made.list->setHandler(std::move(handlers));
    return made;
}

// Runs the main queue until the block queued now has run: whatever was queued before it (a
// table's layout among them) has run too.
void drainMainQueue()
{
    QEventLoop loop;
    platform::DispatchQueue::main()->async([&loop] { loop.quit(); });
    loop.exec();
}

// Opens the list in the window and returns once its rows are drawn.
OpenList openList(UIWindow& window)
{
    OpenList opened = makeList();
    QEventLoop loop;
    opened.probe->onLoaded = [&loop] {
        // The table's layout was queued by the reload just before: the quit runs after it.
        platform::DispatchQueue::main()->async([&loop] { loop.quit(); });
    };
    window.setRootViewController(opened.list);
    loop.exec();
    opened.probe->onLoaded = nullptr;
    return opened;
}

bool everyRowNamed(RecentViewController& list)
{
    return std::all_of(list.recentMessages().begin(), list.recentMessages().end(),
                       [](const RecentInfoPtr& row) { return !row->name.isEmpty(); });
}

// Releases the list once its names are in; what it queued (its saves) ends before the next round.
void closeList(UIWindow& window, const OpenList& opened)
{
    while (!everyRowNamed(*opened.list))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window.setRootViewController(nullptr);
    global_serial_queue()->sync([] {});
    drainMainQueue();
}

// One round as the timed loads run it: the list opened in the window, its late names awaited
// (the server's, with a tenth unknown: seconds of an idle process), and the list closed.
void runRound(UIWindow& window)
{
    closeList(window, openList(window));
}

void timeLoad(benchmark::State& state, int unknownEvery)
{
    if (!conversationsReady(state))
        return;
    userService()->setUnknownEvery(unknownEvery);
    UIWindow window(QRectF(0, 0, 320, 568));
    window.makeKeyAndVisible();
    // Process-wide first uses (fonts, pictures, the table's first cells) stay out of the figure.
    runRound(window);
    double namesSeconds = 0;
    bool drawn = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const OpenList opened = openList(window);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        drawn = drawn && opened.list->recentMessages().size() == kPeers + kGroups
                && !opened.list->tableView()->visibleCells().isEmpty();
        // The names the cache did not have follow.
        while (!everyRowNamed(*opened.list))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        namesSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        closeList(window, opened);
    }
    if (!drawn)
        state.SkipWithError("the rows were not all shown");
    state.counters["rows"] = kPeers + kGroups;
    state.counters["names_ms"] = namesSeconds * 1000 / double(state.iterations());
    userService()->setUnknownEvery(0);
}

void BM_ColdLoadEveryUserCached(benchmark::State& state)
{
    timeLoad(state, 0);
}
BENCHMARK(BM_ColdLoadEveryUserCached)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ColdLoadATenthUnknown(benchmark::State& state)
{
    timeLoad(state, kUnknownEvery);
}
BENCHMARK(BM_ColdLoadATenthUnknown)->UseManualTime()->Unit(benchmark::kMillisecond);

void readRaw()
{
    withDatabase([&](sqlite3* db) {
        for (const char* sql : {kRecentSelect, kChatUnread, kGroupUnread}) {
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &select, nullptr);
            benchmark::DoNotOptimize(bench_message::readAllColumns(select));
        }
    });
}

// The floor: the raw reads, each where a timed load would start, after a round of the list. Read
// back to back they would find only their own pages and code in the caches, and after the names'
// seconds of quiet a machine starts its next work slower (its cores' clocks and caches): each
// side of a ratio meets the same.
void timeRawAfterRounds(benchmark::State& state, int unknownEvery)
{
    if (!conversationsReady(state))
        return;
    userService()->setUnknownEvery(unknownEvery);
    UIWindow window(QRectF(0, 0, 320, 568));
    window.makeKeyAndVisible();
    for (auto _ : state) {
        runRound(window);
        const auto start = std::chrono::steady_clock::now();
        readRaw();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    userService()->setUnknownEvery(0);
}

void BM_ColdLoadRaw(benchmark::State& state)
{
    timeRawAfterRounds(state, 0);
}
BENCHMARK(BM_ColdLoadRaw)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same reads back to back, for comparison: what they cost with their pages and code hot.
void BM_ColdLoadRawBackToBack(benchmark::State& state)
{
    if (!conversationsReady(state))
        return;
    for (auto _ : state)
        readRaw();
}
BENCHMARK(BM_ColdLoadRawBackToBack)->Unit(benchmark::kMillisecond);

// Each round waits 3.6 s for the names: fewer rounds than the load's own.
void BM_ColdLoadRawAfterTheNamesWait(benchmark::State& state)
{
    timeRawAfterRounds(state, kUnknownEvery);
}
BENCHMARK(BM_ColdLoadRawAfterTheNamesWait)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

ChatMsgPtr burstMessage(int i)
{
    auto message = std::make_shared<ChatMsg>();
    // Peers spread over the list, each message later than everything stored.
    message->friendUid = peerUid((i % kBurstPeers) * (kPeers / kBurstPeers));
    message->fromUid = message->friendUid;
    message->toUid = kMe;
    message->notifyNum = 1;
    message->text = message->decodeText = QStringLiteral("第%1条：收到请回复").arg(i);
    message->setTime(kFirstTime + 10000000 + quint32(i));
    return message;
}

double mainThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void BM_MessageBurst(benchmark::State& state)
{
    if (!conversationsReady(state))
        return;
    UIWindow window(QRectF(0, 0, 320, 568));
    window.makeKeyAndVisible();
    QList<ChatMsgPtr> burst;
    for (int i = 0; i < kBurst; ++i)
        burst.append(burstMessage(i));
    double layouts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const OpenList opened = openList(window);
        const quint64 expected = opened.probe->unread + kBurst;
        const int layoutsBefore = opened.list->tableLayouts;
        QEventLoop loop;
        opened.probe->onUnread = [&](quint64 total) {
            if (total == expected)
                platform::DispatchQueue::main()->async([&loop] { loop.quit(); });
        };
        state.ResumeTiming();
        const double cpuStart = mainThreadCpuSeconds();
        // The IM queue posting the messages as they arrive.
        std::thread link([&burst] {
            for (const ChatMsgPtr& message : burst) {
                UiNotification event = UiNotification::initWithCode(RecentChatDecorator::kChatMsgArrivedEvent, 200);
                event.setExData(QVariant::fromValue(message));
                event.postNotification();
            }
        });
        loop.exec();
        state.SetIterationTime(mainThreadCpuSeconds() - cpuStart);
        link.join();
        state.PauseTiming();
        layouts += opened.list->tableLayouts - layoutsBefore;
        opened.probe->onUnread = nullptr;
        closeList(window, opened);
        // The next round starts from the stored rows again.
        withDatabase([](sqlite3* db) {
            sqlite3_exec(db, "UPDATE recent SET time = time - 10000000 WHERE time > 1710000000", nullptr, nullptr, nullptr);
        });
        state.ResumeTiming();
    }
    state.counters["messages"] = kBurst;
    state.counters["reloads"] = layouts / double(state.iterations());
}
BENCHMARK(BM_MessageBurst)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MessageBurstRawInserts(benchmark::State& state)
{
    if (!conversationsReady(state))
        return;
    QList<ChatMsgPtr> burst;
    for (int i = 0; i < kBurst; ++i)
        burst.append(burstMessage(i));
    for (auto _ : state) {
        withDatabase([&](sqlite3* db) {
            benchsupport::rawInsertsInOneTransaction(db, kChatInsert, kBurst, [&](sqlite3_stmt* insert, int i) {
                const ChatMsg& message = *burst.at(i);
                const QByteArray text = message.text.toUtf8();
                bindText(insert, 1, text);
                bindText(insert, 2, text);
                sqlite3_bind_int64(insert, 3, sqlite3_int64(message.fromUid));
                sqlite3_bind_int64(insert, 4, sqlite3_int64(message.toUid));
                sqlite3_bind_int64(insert, 5, message.time());
                sqlite3_bind_int64(insert, 6, msg_table::types::kChat);
                sqlite3_bind_int64(insert, 7, 0);
                sqlite3_bind_int64(insert, 8, 0);
                sqlite3_bind_int64(insert, 9, sqlite3_int64(message.friendUid));
                sqlite3_bind_int64(insert, 10, 0);
                bindText(insert, 11, "1");
            });
        });
        state.PauseTiming();
        withDatabase([](sqlite3* db) { sqlite3_exec(db, "DELETE FROM msg WHERE time > 1710000000", nullptr, nullptr, nullptr); });
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MessageBurstRawInserts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    platform::log::removeAllSinks();
    platform::log::setLevel(platform::log::Level::Error);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    UIImage::setSearchPaths({QStringLiteral(TOVANE_RESOURCES_DIR "/images"), QStringLiteral(TOVANE_RESOURCES_DIR)});
    initialUIScreenParam();
    RecentChatDecorator::setOnlineStatusSubscriber([](const QStringList&) {});
    const int result = benchsupport::runWithRatios(
        argc, argv,
        {{"a cold load of 2,000 rows over 200,000 messages, every user cached, to the rows drawn vs the raw SELECT "
          "and the two grouped counts after a round of the list",
          "BM_ColdLoadEveryUserCached/manual_time", "BM_ColdLoadRaw/manual_time"},
         {"the cached load vs the same raw reads back to back",
          "BM_ColdLoadEveryUserCached/manual_time", "BM_ColdLoadRawBackToBack"},
         {"the same load with a tenth of the users 20 ms away, to the rows drawn, vs the raw SELECT and counts "
          "after such a round",
          "BM_ColdLoadATenthUnknown/manual_time", "BM_ColdLoadRawAfterTheNamesWait/iterations:20/manual_time"},
         {"1,000 arriving messages over 50 peers, main-thread CPU time, vs 1,000 inserts in one transaction",
          "BM_MessageBurst/manual_time", "BM_MessageBurstRawInserts"}});
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    if (Conversations* made = madeConversations())
        made->removeFiles();
    return result;
}
