// The task requests and the task service against the stand-in backend: the base URL of a host,
// the paths and the "seen" body, the records and their value tables, the business status, the
// refusals, a lost connection, an unmappable reply, a cancellation and a service whose owner let
// go of it while its request ran.
#include "TaskListHarness.h"

#include "experience/net/TaskNetRequest.h"
#include "experience/service/TaskSystemService.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/URLErrors.h"
#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/Wait.h"
#include "uikit/UIImageView.h"
#include "uikit/UIWindow.h"
#include "user/core/CurUserInfo.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kTaskOwnerUid = 100001;
constexpr quint64 kMicroblogTaskId = 8; // 张磊's new task

// What one request's blocks were told.
template<typename Record>
struct Outcome {
    bool called = false;
    std::shared_ptr<Record> record;
    std::optional<platform::Error> error;
};

// What one service call's blocks were told.
template<typename Record>
struct ServiceOutcome {
    bool called = false;
    std::shared_ptr<Record> record;
    std::optional<QString> message;
};

class TaskRequestsTest : public testsupport::StandInBackendTest {
protected:
    devserver::DevServerOptions backendOptions() const override { return keepingRequests(); }

    void SetUp() override
    {
        StandInBackendTest::SetUp();
        (void)ZqBaseFileConfigManager::shareManager(); // trusts the backend's CA
        m_sid = testsupport::loginSession(server(), u"2021110101@1001"_s, u"tv100001"_s);
        ASSERT_FALSE(m_sid.isEmpty());
        CurUserInfo::instance().setStrSid(m_sid);
        CurUserInfo::instance().setQwUid(kTaskOwnerUid);
    }
    void TearDown() override
    {
        TaskNetRequest::instance()->destoryNetManager();
        StandInBackendTest::TearDown();
    }

    template<typename Record, typename Start>
    Outcome<Record> request(Start start)
    {
        Outcome<Record> outcome;
        start([&](const std::shared_ptr<Record>& record) { outcome.called = true, outcome.record = record; },
              [&](const platform::Error& error) { outcome.called = true, outcome.error = error; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return outcome.called; }, testsupport::kBackendPatience));
        return outcome;
    }
    Outcome<TasksListInfo> taskList()
    {
        return request<TasksListInfo>([](auto success, auto failure) {
            TaskNetRequest::getTodayTaskListWithSuccess(success, failure);
        });
    }
    template<typename Record, typename Call>
    ServiceOutcome<Record> serviceCall(Call call)
    {
        const auto service = ZqBaseService::create<TaskSystemService>();
        ServiceOutcome<Record> outcome;
        call(*service, [&](const std::shared_ptr<Record>& record) { outcome.called = true, outcome.record = record; },
             [&](const QString& message) { outcome.called = true, outcome.message = message; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return outcome.called; }, testsupport::kBackendPatience));
        return outcome;
    }

    loopback_http::HttpRequest lastRequest(const QString& path)
    {
        const auto requests = server().requests();
        for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
            if (it->path() == path)
                return *it;
        }
        ADD_FAILURE() << "no request on " << path.toStdString();
        return {};
    }
    void script(const QString& path, int status, const QJsonValue& body, int stallMs = 0)
    {
        control(u"/control/script"_s, {{u"path"_s, path}, {u"status"_s, status}, {u"body"_s, body},
                                      {u"times"_s, 1}, {u"stallMs"_s, stallMs}});
    }
    void resetConnections(const QString& path)
    {
        // The network layer sends a GET again when the connection drops; each try is reset.
        control(u"/control/script"_s, {{u"path"_s, path}, {u"fault"_s, u"reset"_s}, {u"body"_s, u""_s}, {u"times"_s, 10}});
    }

    QString m_sid;
};

const QString kTasks = u"/ajax/tasks"_s;

QJsonObject task(std::initializer_list<std::pair<QString, QJsonValue>> fields)
{
    QJsonObject object;
    for (const auto& [key, value] : fields)
        object.insert(key, value);
    return object;
}

} // namespace

TEST(TaskBaseURLTest, TheOaHostGoesBelowAjaxWithHttpsUnlessItHasAScheme)
{
    const struct {
        QString host;
        QString base;
    } cases[] = {
        {u"oa.campus.cn"_s, u"https://oa.campus.cn/ajax/"_s},
        {u"https://oa.campus.cn"_s, u"https://oa.campus.cn/ajax/"_s},
        {u"http://127.0.0.1:8443"_s, u"http://127.0.0.1:8443/ajax/"_s},
        {u"oa.campus.cn/school"_s, u"https://oa.campus.cn/school/ajax/"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TaskNetRequest::baseURLOfHost(c.host).toString(), c.base) << c.host.toStdString();
}

TEST_F(TaskRequestsTest, EachRequestReachesItsPathWithTheSessionAndMapsItsRecord)
{
    const auto list = taskList();
    ASSERT_TRUE(list.record);
    EXPECT_EQ(list.record->statusCode, 200u);
    EXPECT_GE(list.record->tasks.size(), 6u) << "the six daily tasks and 张磊's own";
    EXPECT_EQ(list.record->unclaimedExperience, 35u) << "PHOTO 20 and FLOWER 15 are waiting";
    EXPECT_GT(list.record->upExperient, list.record->currentExperient);
    EXPECT_EQ(lastRequest(kTasks).method(), QByteArray("GET"));
    EXPECT_EQ(QString::fromUtf8(lastRequest(kTasks).cookieValue("KIVSID")), m_sid);

    const auto flaunt = request<FlauntInfo>([](auto s, auto f) { TaskNetRequest::getFlauntClassmateListWithSuccess(s, f); });
    ASSERT_TRUE(flaunt.record);
    EXPECT_FALSE(flaunt.record->ranges.empty());
    EXPECT_NE(flaunt.record->ranges.front()->uid, 0u);
    EXPECT_FALSE(flaunt.record->ranges.front()->name.isEmpty());
    EXPECT_FALSE(flaunt.record->summary.isEmpty());

    const auto mine = request<MyTaskInfo>([](auto s, auto f) { TaskNetRequest::getMyTaskWithSuccess(s, f); });
    ASSERT_TRUE(mine.record);
    EXPECT_TRUE(mine.record->summary.startsWith(u"今日任务已完成"_s));

    const auto reward = request<MyRewardInfo>([](auto s, auto f) { TaskNetRequest::getMyTodayGetExpWithSuccess(s, f); });
    ASSERT_TRUE(reward.record);
    EXPECT_EQ(reward.record->statusCode, 200u);
    EXPECT_EQ(lastRequest(u"/ajax/tasks/reward"_s).method(), QByteArray("GET"));

    const QVariantMap seen{{u"itemid"_s, QVariant::fromValue(kMicroblogTaskId)}, {u"isnew"_s, 0}};
    const auto edit = request<MyRewardInfo>(
        [&](auto s, auto f) { TaskNetRequest::changeTaskNewOrNotStatuWithDictionary(seen, s, f); });
    ASSERT_TRUE(edit.record);
    EXPECT_EQ(edit.record->statusCode, 200u);
    const auto body = lastRequest(u"/ajax/tasks/edit"_s);
    EXPECT_EQ(body.method(), QByteArray("POST"));
    EXPECT_EQ(body.jsonBody().object(), (QJsonObject{{u"itemid"_s, 8}, {u"isnew"_s, 0}}));
    const auto afterwards = taskList();
    ASSERT_TRUE(afterwards.record);
    for (const auto& listed : afterwards.record->tasks) {
        if (listed->itemId == kMicroblogTaskId)
            EXPECT_EQ(listed->itemNewOrNot, 0u) << "the backend keeps the mark";
    }
}

TEST_F(TaskRequestsTest, ATaskMapsItsKeysAndItsValueTables)
{
    const QJsonObject full = task({{u"itemcode"_s, u"VOTE"_s}, {u"itemname"_s, u"投票"_s}, {u"itemdesc"_s, u"描述"_s},
                                   {u"scoretype"_s, 1}, {u"exp"_s, 10}, {u"money"_s, 2}, {u"flower"_s, 3},
                                   {u"itemtype"_s, 1}, {u"condition_n"_s, -1}, {u"condition_m"_s, 5}, {u"isopen"_s, 1},
                                   {u"expiredate"_s, u"明天截止"_s}, {u"partakers"_s, u"12人参与"_s}, {u"status"_s, 1},
                                   {u"statusimg"_s, 3}, {u"awardratio"_s, 2}, {u"url"_s, u"https://x/v"_s},
                                   {u"isnew"_s, 1}, {u"itemid"_s, 9007199254740993LL}});
    const struct {
        const char* name;
        QJsonObject task;
        quint64 status, statusImg, isNew, taskType, scoreType;
    } cases[] = {
        {"every value in its table", full, 1, 3, 1, 1, 1},
        {"status 2", task({{u"status"_s, 2}}), 0, 0, 0, 0, 0},
        {"isnew 5", task({{u"isnew"_s, 5}}), 0, 0, 0, 0, 0},
        {"statusimg 4", task({{u"statusimg"_s, 4}}), 0, 0, 0, 0, 0},
        {"itemtype 2, scoretype 7", task({{u"itemtype"_s, 2}, {u"scoretype"_s, 7}}), 0, 0, 0, 0, 0},
        {"a text in a table", task({{u"status"_s, u"1"_s}}), 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        script(kTasks, 200, QJsonObject{{u"code"_s, 200}, {u"tasks"_s, QJsonArray{c.task}}});
        const auto list = taskList();
        ASSERT_TRUE(list.record) << c.name;
        ASSERT_EQ(list.record->tasks.size(), 1u) << c.name;
        const TaskInfo& mapped = *list.record->tasks.front();
        EXPECT_EQ(mapped.taskStatus, c.status) << c.name;
        EXPECT_EQ(mapped.taskStutusImg, c.statusImg) << c.name;
        EXPECT_EQ(mapped.itemNewOrNot, c.isNew) << c.name;
        EXPECT_EQ(mapped.taskType, c.taskType) << c.name;
        EXPECT_EQ(mapped.scoreType, c.scoreType) << c.name;
    }

    script(kTasks, 200, QJsonObject{{u"code"_s, 200}, {u"tasks"_s, QJsonArray{full}}});
    const auto reply = taskList();
    ASSERT_TRUE(reply.record);
    const TaskInfo& mapped = *reply.record->tasks.front();
    EXPECT_EQ(mapped.itemCode, u"VOTE"_s);
    EXPECT_EQ(mapped.itemName, u"投票"_s);
    EXPECT_EQ(mapped.itemDescription, u"描述"_s);
    EXPECT_EQ(mapped.experience, 10u);
    EXPECT_EQ(mapped.money, 2u);
    EXPECT_EQ(mapped.flower, 3u);
    EXPECT_EQ(mapped.condition_n, -1) << "the counts are signed";
    EXPECT_EQ(mapped.condition_m, 5);
    EXPECT_EQ(mapped.isOpen, 1);
    EXPECT_EQ(mapped.expireDate, u"明天截止"_s);
    EXPECT_EQ(mapped.partTakers, u"12人参与"_s);
    EXPECT_EQ(mapped.awardRatio, 2);
    EXPECT_EQ(mapped.url, u"https://x/v"_s);
    EXPECT_EQ(mapped.itemId, 9007199254740993ULL) << "ids never pass through a double";
}

TEST_F(TaskRequestsTest, TheServiceTestsTheCodeAndTurnsFailuresIntoTexts)
{
    const QString sorry = u"任务暂不可用"_s;
    script(kTasks, 200, QJsonObject{{u"code"_s, 500}, {u"msg"_s, sorry}});
    const auto rawly = taskList();
    ASSERT_TRUE(rawly.record) << "the net layer hands over any reply that maps";
    EXPECT_EQ(rawly.record->statusCode, 500u);

    const auto list = [](TaskSystemService& service, auto s, auto f) { service.getTaskListWhileSuccess(s, f); };
    const struct {
        const char* name;
        int status;
        QJsonValue body;
        QString message;
    } cases[] = {
        {"code 500", 200, QJsonObject{{u"code"_s, 500}, {u"msg"_s, sorry}}, sorry},
        {"code 403", 200, QJsonObject{{u"code"_s, 403}, {u"msg"_s, sorry}}, sorry},
        {"a list, not an object", 200, QJsonArray{1, 2}, u"数据解析异常"_s},
        {"tasks not a list", 200, QJsonObject{{u"code"_s, 200}, {u"tasks"_s, u"none"_s}}, u"数据解析异常"_s},
        {"a task of the wrong kind", 200, QJsonObject{{u"code"_s, 200}, {u"tasks"_s, QJsonArray{1}}}, u"数据解析异常"_s},
        {"HTTP 409 explained", 409, QJsonObject{{u"err_msg"_s, u"冲突"_s}, {u"err_data"_s, QJsonArray{u"a"_s}}}, u""_s},
    };
    for (const auto& c : cases) {
        script(kTasks, c.status, c.body);
        const auto outcome = serviceCall<TasksListInfo>(list);
        EXPECT_FALSE(outcome.record) << c.name;
        ASSERT_TRUE(outcome.message) << c.name;
        EXPECT_EQ(*outcome.message, c.message) << c.name;
    }

    script(kTasks, 200, QJsonObject{{u"code"_s, 200}, {u"tasks"_s, QJsonArray()}});
    const auto empty = serviceCall<TasksListInfo>(list);
    ASSERT_TRUE(empty.record) << "an empty list is a list";
    EXPECT_TRUE(empty.record->tasks.empty());

    const QString reward = u"/ajax/tasks/reward"_s;
    script(reward, 200, QJsonObject{{u"code"_s, 403}, {u"msg"_s, sorry}, {u"exp"_s, 30}});
    ServiceOutcome<MyRewardInfo> rewarded;
    const auto service = ZqBaseService::create<TaskSystemService>();
    inBackground([&] {
        service->getMyRewardInfoWhileSuccess([&](const auto& record) { rewarded.called = true, rewarded.record = record; },
                                             [&](const QString& message) { rewarded.called = true, rewarded.message = message; });
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return rewarded.called; }));
    ASSERT_TRUE(rewarded.record) << "the reward succeeds whatever its code";
    EXPECT_EQ(rewarded.record->experience, 30u);

    script(reward, 500, QJsonObject{{u"err_msg"_s, u"坏了"_s}});
    rewarded = {};
    inBackground([&] {
        service->getMyRewardInfoWhileSuccess([&](const auto& record) { rewarded.called = true, rewarded.record = record; },
                                             [&](const QString& message) { rewarded.called = true, rewarded.message = message; });
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return rewarded.called; }));
    EXPECT_FALSE(rewarded.record);
    EXPECT_EQ(rewarded.message, u""_s) << "the error manager has no text for an HTTP refusal";
    EXPECT_EQ(service->netRequestOperations().size(), 2u) << "the service keeps each handle";
}

TEST_F(TaskRequestsTest, RefusalsCarryTheirStatusAndALostConnectionItsOwnError)
{
    const QJsonObject explained{{u"err_msg"_s, u"冲突"_s}, {u"err_data"_s, QJsonObject{{u"itemid"_s, 8}}}};
    const struct {
        int status;
        QString description;
        bool options;
    } cases[] = {{400, u"冲突"_s, true}, {409, u"冲突"_s, true}, {500, u"冲突"_s, true}, {404, QString(), false}};
    for (const auto& c : cases) {
        script(kTasks, c.status, explained);
        const auto refused = taskList();
        ASSERT_TRUE(refused.error) << c.status;
        EXPECT_EQ(refused.error->code, c.status);
        EXPECT_EQ(refused.error->userInfo.value(platform::Error::kLocalizedDescriptionKey).toString(), c.description)
            << c.status;
        EXPECT_EQ(refused.error->userInfo.contains(platform::Error::kLocalizedRecoveryOptionsKey), c.options) << c.status;
        if (c.options)
            EXPECT_EQ(refused.error->userInfo.value(platform::Error::kLocalizedRecoveryOptionsKey).toMap().value(u"itemid"_s), 8);
    }

    // The failure line of the layer shows the request, the session masked.
    testsupport::LogRecorder log;
    script(kTasks, 409, explained);
    ASSERT_TRUE(taskList().error);
    EXPECT_TRUE(log.contains(platform::log::Level::Error, u"409"_s));
    EXPECT_FALSE(log.messages().join(u'\n').contains(m_sid)) << "the session never reaches the log";

    resetConnections(kTasks);
    const auto lost = taskList();
    ASSERT_TRUE(lost.error);
    EXPECT_EQ(lost.error->domain, URLErrors::kDomain) << "the connection's own error is kept";
    const auto text = serviceCall<TasksListInfo>(
        [](TaskSystemService& service, auto s, auto f) { service.getTaskListWhileSuccess(s, f); });
    ASSERT_TRUE(text.message);
    EXPECT_FALSE(text.message->isEmpty()) << "the system's text of the lost connection";
}

TEST_F(TaskRequestsTest, ACancelledRequestCallsNoBlockAndARunningOneKeepsItsService)
{
    script(kTasks, 200, QJsonObject{{u"code"_s, 200}}, 300);
    bool called = false;
    const auto handle = TaskNetRequest::getTodayTaskListWithSuccess([&](const auto&) { called = true; },
                                                                   [&](const auto&) { called = true; });
    handle->cancel();
    ASSERT_TRUE(testsupport::waitUntil([&] { return handle->operation()->isFinished(); }));
    testsupport::spinFor(std::chrono::milliseconds(50)); // a delivery already queued would run now
    EXPECT_FALSE(called);

    auto service = ZqBaseService::create<TaskSystemService>();
    script(kTasks, 200, QJsonObject{{u"code"_s, 500}, {u"msg"_s, u"稍后"_s}}, 200);
    const std::weak_ptr<TaskSystemService> watched = service;
    QString message;
    service->getTaskListWhileSuccess(nullptr, [&](const QString& text) { message = text; });
    service.reset(); // its owner lets go while the request runs
    EXPECT_FALSE(watched.expired());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !message.isEmpty(); }, testsupport::kBackendPatience));
    EXPECT_EQ(message, u"稍后"_s);
    EXPECT_TRUE(testsupport::waitUntil([&] { return watched.expired(); })) << "it ends once the request has";

    service = ZqBaseService::create<TaskSystemService>();
    script(kTasks, 200, QJsonObject{{u"code"_s, 200}}, 300);
    called = false;
    service->getTaskListWhileSuccess([&](const auto&) { called = true; }, [&](const QString&) { called = true; });
    const auto running = service->netRequestOperations().front();
    service->cancelAllNetRequestOperations();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return std::static_pointer_cast<ZqNetRequestOperation>(running)->operation()->isFinished();
    }));
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(called) << "a cancelled service request calls neither block";
}

TEST_F(TaskRequestsTest, TappingANewTaskHidesItsTagAtOnceAndTheSeenMarkRedrawsItWithoutACount)
{
    const auto reply = taskList();
    ASSERT_TRUE(reply.record);
    TaskInfoList tasks(reply.record->tasks.begin(), reply.record->tasks.end());
    const auto fresh = std::find_if(tasks.begin(), tasks.end(), [](const auto& task) { return task->itemNewOrNot == 1; });
    ASSERT_NE(fresh, tasks.end()) << "张磊's MICROBLOG task is new";
    const int row = int(fresh - tasks.begin());

    UIWindow window;
    window.makeKeyAndVisible();
    task_test::TaskListHarness list(&window);
    list.show(tasks);
    list.table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPosition::Middle, false);
    list.table->layoutIfNeeded();
    TaskCell* cell = list.cellAt(row);
    ASSERT_TRUE(cell);
    ASSERT_FALSE(cell->taskTagImageView()->isHidden());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !cell->isCounting(); })) << "the first count ends";

    list.select(row);
    EXPECT_TRUE(cell->taskTagImageView()->isHidden()) << "at once";
    ASSERT_TRUE(testsupport::waitUntil([&] { return (*fresh)->itemNewOrNot == 0; }, testsupport::kBackendPatience));
    EXPECT_EQ(lastRequest(u"/ajax/tasks/edit"_s).jsonBody().object(),
              (QJsonObject{{u"itemid"_s, qint64((*fresh)->itemId)}, {u"isnew"_s, 0}}));
    EXPECT_EQ(cell->info(), *fresh);
    EXPECT_TRUE(cell->taskTagImageView()->isHidden()) << "drawn again without the tag";
    EXPECT_FALSE(cell->isCounting()) << "drawn again from the count it showed";

    // A refused mark leaves the tag hidden until the next list.
    auto other = std::make_shared<TaskInfo>(**fresh);
    other->itemNewOrNot = 1;
    other->itemId = 999999;
    tasks[row] = other;
    list.show(tasks);
    list.select(row);
    EXPECT_TRUE(list.cellAt(row)->taskTagImageView()->isHidden());
    ASSERT_TRUE(testsupport::waitUntil([&] { return count(u"/ajax/tasks/edit"_s) == 2; }, testsupport::kBackendPatience));
    testsupport::spinFor(std::chrono::milliseconds(100));
    EXPECT_EQ(other->itemNewOrNot, 1u) << "the server refused: nothing changes";
    EXPECT_TRUE(list.cellAt(row)->taskTagImageView()->isHidden());
}
