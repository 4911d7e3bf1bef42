// The black list end to end against the stand-in backend (its microblog section on): the seeded
// teacher's chat with a student, whose headless client writes to her over the backend's IM
// server. She puts him on her black list from the chat's settings (the backend's REST route);
// his next message is acknowledged to the server and never stored or shown.
#include "ChatScreenTest.h"
#include "ImClientProcess.h"

#include "chat/controller/PersonChatManageViewController.h"
#include "im/module/ErpNet.h"
#include "im/module/GroupMsgNet.h"
#include "im/module/IMModuleServiceContext.h"
#include "im/module/MsgNet.h"
#include "im/module/SysMsgNet.h"
#include "im/service/IMService.h"
#include "im/service/handler/LoginNet.h"
#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"
#include "shell/core/InterfaceFactory.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "user/core/CurUserInfo.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/FakeServices.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include "uikit/UIAlertView.h"
#include "uikit/UINavigationController.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace chattest;

namespace black_list_end_to_end_test {

constexpr quint64 kTeacher = testsupport::kSeedTeacherUid;
constexpr quint64 kStudent = 100001;

QString text(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

class BlackListEndToEndTest : public ChatScreenTest {
protected:
    void SetUp() override
    {
        ChatScreenTest::SetUp();
        server = testsupport::startStandInBackend(configDir);
        ASSERT_NE(server, nullptr);
        ASSERT_FALSE(testsupport::signInSeededTeacher(*server).isEmpty());
        SNSInterfaceInstance::registerInterface(InterfaceFactory::factory());

        // The teacher's IM link, with the handlers in the launch's order.
        const auto service = im::IMService::instance();
        service->setContext(std::make_shared<IMModuleServiceContext>(service->context()));
        im::MsgNet::instance();
        im::LoginNet::instance();
        im::SysMsgNet::instance();
        im::GroupMsgNet::instance();
        im::ErpNet::instance();
        CurUserInfo::instance().setEnumStatus(1);
        service->setCanConnect(true);
        service->onLogin();
        ASSERT_TRUE(testsupport::waitUntil([&] { return service->status() == im::IMService::Online; }, 60s));

        ImClientProcess::Options options;
        options.dataDir = studentFolder.filePath(u"student"_s);
        options.uid = kStudent;
        options.sid = testsupport::loginSession(*server, u"2021110101@1001"_s, u"tv100001"_s);
        options.unit = testsupport::kSeedUnitId;
        options.config = configDir.filePath(u"config/SysConfig.plist"_s);
        ASSERT_FALSE(options.sid.isEmpty());
        student = std::make_unique<ImClientProcess>(options);
        const auto online = student->command(u"online"_s);
        ASSERT_TRUE(online && !online->isEmpty() && online->at(0).value(u"online"_s).toBool())
            << student->errors().toStdString();
    }
    void TearDown() override
    {
        student.reset();
        closeChatScreen(*window);
        screen = nullptr;
        im::IMService::instance()->disconnectService();
        ChatScreenTest::TearDown();
        server.reset();
    }

    // How many of the teacher's acknowledgements of the student's messages the server logged.
    int acknowledgements() const
    {
        const QString line = u"im: uid %1 acknowledged 1 messages of uid %2"_s.arg(kTeacher).arg(kStudent);
        int found = 0;
        for (const QString& message : log.messages())
            found += message.contains(line) ? 1 : 0;
        return found;
    }
    bool shows(const QString& encoded) const
    {
        for (const MsgBasePtr& message : shownRecords(*screen)) {
            if (message->text == encoded)
                return true;
        }
        return false;
    }
    static bool stored(const QString& encoded)
    {
        for (const ChatMsgPtr& message : MsgDao::instance().getLastFrndMsgs(kStudent, 100)) {
            if (message->text == encoded)
                return true;
        }
        return false;
    }
    void studentWrites(const QString& typed) { ASSERT_TRUE(student->command(u"text %1 %2"_s.arg(kTeacher).arg(typed))); }

    testsupport::LogRecorder log; // first: the backend's lines too
    testsupport::FakeServices services;
    testsupport::TempDir configDir;
    testsupport::TempDir studentFolder;
    std::shared_ptr<devserver::DevServer> server;
    std::unique_ptr<ImClientProcess> student;
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(BlackListEndToEndTest, AfterTheBlackListTheStudentsNextMessageIsAcknowledgedAndNeverShown)
{
    screen = openChatScreen(*window, kStudent, recording, {}, 0, &navigation);
    const QString hello = ChatMsgProcess::encodeMsg(u"老师好"_s);
    studentWrites(u"老师好"_s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return shows(hello) && acknowledgements() == 1; }, 60s));

    // The chat's settings: the black list row, confirmed; the server takes it.
    auto* settings = ZqBaseViewController::create<PersonChatManageViewController>();
    settings->setQwUid(kStudent);
    navigation->pushViewController(settings, false);
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    settings->didSelectRowAtIndexPath(settings->tableView(), NSIndexPath::indexPathForRow(1, 2));
    advance(500ms);
    const QList<UIAlertView*> alerts = uikittest::shownAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first()->message(), text("PersonChatManageViewController_alert_Msg_MoveBlack"));
    uikittest::pressAlertButton(alerts.first(), text("Common_msg_Confirm"));
    advance(500ms);
    ASSERT_TRUE(testsupport::waitUntil([&] { return settings->isInMyBlack(); }, 60s));
    navigation->popViewControllerAnimated(false);
    advance(500ms);

    // The next message: acknowledged, so the server lets go of it, and neither stored nor shown.
    const QString after = ChatMsgProcess::encodeMsg(u"老师您在吗"_s);
    studentWrites(u"老师您在吗"_s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return acknowledgements() == 2; }, 60s));
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    advance(500ms);
    EXPECT_FALSE(shows(after));
    EXPECT_FALSE(stored(after));
    EXPECT_TRUE(shows(hello));
}

} // namespace black_list_end_to_end_test
