// The settings screen's actions: the editors of the notice, topic and introduction, the message
// switch, the chat row, the server-side history page, disbanding and quitting with their
// answers and time-out, clearing the history, and quitting a discussion over REST against the
// stand-in backend. The IM link stays offline, so each request the screen hands to it shows
// as one refused send in the log.
#include "GroupBackend.h"
#include "GroupScreenEnvironment.h"

#include "group/controller/GroupChatManageViewController.h"
#include "group/filedisk/UIFileDisk.h"
#include "group/share/BusiIntf.h"
#include "group/share/GroupShareRecords.h"
#include "group/net/GroupInfoRequestNet.h"
#include "message/db/GroupDao.h"
#include "message/db/UserTableAccess.h"
#include "personal_home/controller/EditInfoViewController.h"
#include "shell/browser/ZqWebViewControllerFactory.h"
#include "user/core/CurUserInfo.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/view/CustomUISwitch.h"
#include "ui_framework/view/SettingCell.h"

#include "foundation/event/UiNotification.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"

#include "testsupport/LogRecorder.h"

#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"

#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace group_chat_manage_actions_test {

using Screen = GroupChatManageViewController;
using namespace std::chrono_literals;

constexpr quint64 kOther = 100001;

class GroupChatManageActionsTest : public GroupScreenEnvironment {
protected:
    Screen* open(quint32 gid, qint32 dispType)
    {
        Screen* screen = Screen::initWithGroupId(QString::number(gid), dispType, false);
        push(screen);
        EXPECT_FALSE(screen->isLoading());
        return screen;
    }
    // Taps the row of the tag the way a finger would.
    void select(Screen* screen, int tag)
    {
        SettingCell* cell = settingsRow(screen, tag);
        ASSERT_TRUE(cell) << "no row " << tag;
        ASSERT_TRUE(waitFor([cell] { return uikittest::takesTouches(cell); })) << tag;
        uikittest::tapView(cell);
        settle();
    }
    static QString message(Screen* screen)
    {
        HUDPanelView* hud = screen ? screen->proHUD() : nullptr;
        return hud && hud->isShowing() ? hud->labelText() : QString();
    }
    // The requests handed to the (offline) IM link so far.
    int imSends() const
    {
        int count = 0;
        for (const QString& line : log.messages())
            count += line.contains(QStringLiteral("sendIMOutPacket fail")) ? 1 : 0;
        return count;
    }
    // The footer's button lies below the rows of a long table; its action is the button's.
    void pressFooterAndConfirm(Screen* screen)
    {
        ASSERT_TRUE(screen->footerButton());
        screen->actionBtnCell();
        settle();
        UIAlertView* alert = screen->confirmAlert();
        ASSERT_TRUE(alert);
        uikittest::pressAlertButton(alert, groupText("Common_msg_Confirm"));
        settle();
    }
    static void answer(quint32 code, const QString& gid, std::int64_t status, const QString& text = {})
    {
        UiNotification event = UiNotification::initWithCode(code, status);
        event.setExData(gid);
        event.setStrMsg(text);
        event.postNotification();
    }
    void closeAll()
    {
        navigation->popToRootViewControllerAnimated(false);
        settle();
        advance(3s);
    }

    testsupport::LogRecorder log;
};

TEST_F(GroupChatManageActionsTest, EditorsSendOnlyAChangedTextWithinTheirLimit)
{
    struct Case {
        const char* what;
        quint32 category;
        qint32 dispType;
        int tag;
        qsizetype limit;
        QString current;
    };
    const Case cases[] = {
        {"a group's notice", 2, 1, Screen::kNotice, 255, QStringLiteral("notice of G")},
        {"a group's introduction", 2, 1, Screen::kIntroduction, 255, QStringLiteral("about G")},
        {"a discussion's topic", 3842, 5, Screen::kNotice, 250, QStringLiteral("notice of G")},
    };
    quint32 gid = 8100;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        ++gid;
        addGroup(gid, row.category, QStringLiteral("G"), kMe);
        addMember(gid, kMe, 3);
        Screen* screen = open(gid, row.dispType);
        ASSERT_TRUE(screen->hasManageGrade());
        const QString title = screen->makeTitleWithTag(row.tag);

        // Saved as it was: the row's title with "没有修改" for 1.5 s, and nothing sent.
        select(screen, row.tag);
        auto* editor = dynamic_cast<EditInfoViewController*>(topScreen());
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->editTitle(), title);
        EXPECT_EQ(editor->currentText(), row.current);
        EXPECT_EQ(editor->inputLimit(), row.limit);
        EXPECT_FALSE(editor->isSingleLine());
        EXPECT_FALSE(editor->isShowSaveHud());
        if (row.tag == Screen::kNotice && row.dispType == 1)
            uikittest::saveGalleryImage(QStringLiteral("group-notice-editor.png"));
        const int before = imSends();
        editor->save();
        settle();
        EXPECT_EQ(topScreen(), screen);
        EXPECT_EQ(message(screen), title + QStringLiteral("没有修改"));
        EXPECT_EQ(imSends(), before);
        advance(1600ms);
        EXPECT_TRUE(message(screen).isEmpty());

        // A text at the limit is sent once; one over it stays in the editor.
        select(screen, row.tag);
        editor = dynamic_cast<EditInfoViewController*>(topScreen());
        ASSERT_TRUE(editor);
        editor->setCurrentText(QString(row.limit + 1, u'字'));
        editor->save();
        settle();
        EXPECT_EQ(topScreen(), editor);
        EXPECT_EQ(imSends(), before);
        editor->setCurrentText(QString(row.limit, u'字'));
        editor->save();
        settle();
        EXPECT_EQ(topScreen(), screen);
        EXPECT_TRUE(waitFor([&] { return imSends() == before + 1; }));
        closeAll();
    }
}

TEST_F(GroupChatManageActionsTest, WithoutManagingRightsTheEditorRowsOpenNothing)
{
    addGroup(8200, 2, QStringLiteral("G"), kOther);
    addMember(8200, kMe, 1);
    Screen* screen = open(8200, 1);
    ASSERT_FALSE(screen->hasManageGrade());
    for (const int tag : {int(Screen::kNotice), int(Screen::kIntroduction), int(Screen::kJoinPerm)}) {
        select(screen, tag);
        EXPECT_EQ(topScreen(), screen) << tag;
        EXPECT_TRUE(uikittest::shownSheets().isEmpty()) << tag;
    }
}

TEST_F(GroupChatManageActionsTest, TheFilesRowOpensTheGroupsDiskOnlyOnline)
{
    addGroup(8250, 5, QStringLiteral("G"), kOther);
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        BusiIntf::getInstance().gshareInfo()->setGid(QString());
        Screen* screen = open(8250, 2);
        services.reachability->setStatus(online ? platform::NetworkStatus::ReachableViaWiFi
                                                : platform::NetworkStatus::NotReachable);
        select(screen, Screen::kGroupFiles);
        if (!online) {
            EXPECT_EQ(topScreen(), screen);
            EXPECT_TRUE(BusiIntf::getInstance().gshareInfo()->gid().isEmpty());
        } else {
            EXPECT_TRUE(dynamic_cast<UIFileDisk*>(topScreen()));
            const std::shared_ptr<GroupShareInfo>& disk = BusiIntf::getInstance().gshareInfo();
            EXPECT_EQ(disk->gid(), QStringLiteral("8250"));
            EXPECT_EQ(disk->category(), 5);
            EXPECT_EQ(disk->uid(), qint64(kMe));
        }
        services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
        closeAll();
    }
}

TEST_F(GroupChatManageActionsTest, OnlyANewJoinPermissionIsSent)
{
    addGroup(8250, 2, QStringLiteral("G"), kMe); // joins after a check (0)
    addMember(8250, kMe, 3);
    Screen* screen = open(8250, 1);
    struct Case {
        quint32 chosen;
        int sent;
    };
    for (const Case& row : {Case{0, 0}, Case{2, 1}}) {
        SCOPED_TRACE(row.chosen);
        const int before = imSends();
        select(screen, Screen::kJoinPerm);
        UIActionSheet* sheet = screen->joinPermSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->title(), groupText("GroupChatManageViewController_lb_Title_Authentication"));
        uikittest::pressSheetButton(sheet, Screen::getJoinPermDesc(row.chosen));
        settle();
        EXPECT_TRUE(waitFor([&] { return imSends() == before + row.sent; }));
        settle();
        EXPECT_EQ(imSends(), before + row.sent);
    }
}

TEST_F(GroupChatManageActionsTest, TheMessageSwitchStoresAndTellsOnlyOnline)
{
    struct Case {
        const char* what;
        bool online;
        bool storedAfter;
        int posted;
    };
    const Case cases[] = {
        {"online", true, false, 1},
        {"offline", false, true, 0},
    };
    // As after a login: the per-group settings are kept under the signed-in user.
    CurUserInfo::instance().setQwLastUid(CurUserInfo::instance().qwUid());
    quint32 gid = 8300;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        ++gid;
        addGroup(gid, 2, QStringLiteral("G"), kOther);
        const QString key = QString::number(gid);
        CurUserInfo::instance().setIsRecvGroupMsg(true, addGroup(gid, 2, QStringLiteral("G"), kOther)->stringGid());
        QStringList heard;
        const auto token = platform::NotificationCenter::defaultCenter().addObserver(
            QStringLiteral("2653"), [&heard](const platform::Notification& note) {
                if (const UiNotification* event = UiNotification::from(note))
                    heard << event->exData().toString();
            });
        Screen* screen = open(gid, 1);
        services.reachability->setStatus(row.online ? platform::NetworkStatus::ReachableViaWiFi
                                                    : platform::NetworkStatus::NotReachable);
        SettingCell* cell = settingsRow(screen, Screen::kMsgSwitch);
        ASSERT_TRUE(cell && cell->cellSwitch());
        ASSERT_TRUE(cell->cellSwitch()->isOn());
        // As a flip of the switch: it turns, then tells the screen.
        cell->cellSwitch()->setOn(false);
        screen->switchDidClick(cell, cell->cellSwitch());
        settle();
        // The setting is kept under the record's own key of the group.
        EXPECT_EQ(CurUserInfo::instance().isRecvGroupMsg(screen->groupInfo()->stringGid()), row.storedAfter);
        cell = settingsRow(screen, Screen::kMsgSwitch); // the row as the table shows it now
        ASSERT_TRUE(cell && cell->cellSwitch());
        EXPECT_EQ(cell->cellSwitch()->isOn(), row.storedAfter);
        EXPECT_EQ(heard, QStringList(row.posted, key));
        services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
        closeAll();
    }
}

TEST_F(GroupChatManageActionsTest, TheChatRowReturnsToTheChatItWasOpenedFrom)
{
    addGroup(8400, 2, QStringLiteral("G"), kOther);
    struct Case {
        const char* what;
        bool fromChat;
    };
    for (const Case& row : {Case{"from the group's chat", true}, Case{"from elsewhere", false}}) {
        SCOPED_TRACE(row.what);
        UIViewController* below = nullptr;
        if (row.fromChat) {
            below = new UIViewController;
            below->setObjectName(QStringLiteral("MessageViewController"));
            push(below);
        }
        Screen* screen = open(8400, 1);
        select(screen, Screen::kGoChat);
        settle();
        if (row.fromChat) {
            EXPECT_EQ(topScreen(), below);
            EXPECT_EQ(navigation->viewControllers().size(), 2);
        } else {
            ASSERT_TRUE(topScreen());
            EXPECT_EQ(topScreen()->title(), QStringLiteral("group chat 8400"));
        }
        closeAll();
    }
}

TEST_F(GroupChatManageActionsTest, TheHistoryPageNamesTheCategoryOnlyForDepartmentAndClassGroups)
{
    QList<QUrl> made;
    ZqWebViewControllerFactory::sharedFactory().registerBrowserMaker(QStringLiteral("RoamMsgWebViewController"),
                                                                     [&made](const QUrl& page) {
                                                                         made << page;
                                                                         return nullptr;
                                                                     });
    CurUserInfo::instance().setStrSid(QStringLiteral("secret-sid"));
    struct Case {
        const char* what;
        quint32 gid;
        quint32 category;
        qint32 dispType;
        QString category_;
    };
    const Case cases[] = {
        {"an ordinary group", 8501, 2, 1, QString()},
        {"a department group", 8502, 4, 2, QStringLiteral("4")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        made.clear();
        addGroup(row.gid, row.category, QStringLiteral("G"), kOther);
        Screen* screen = open(row.gid, row.dispType);
        if (row.dispType == 1) {
            select(screen, Screen::kRoaming);
        } else {
            // Department groups show no such row; the page is the same action.
            screen->onMessageRoamClick();
            settle();
        }
        ASSERT_EQ(made.size(), 1);
        const QUrl page = made.first();
        EXPECT_EQ(page.scheme(), QStringLiteral("https"));
        EXPECT_EQ(page.path(), QStringLiteral("/imroam/groupchat"));
        const QUrlQuery query(page);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("sid")), QStringLiteral("secret-sid"));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("gid")), QString::number(row.gid));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("title")), QStringLiteral("0"));
        EXPECT_EQ(query.hasQueryItem(QStringLiteral("category")), !row.category_.isEmpty());
        EXPECT_EQ(query.queryItemValue(QStringLiteral("category")), row.category_);
        // The address is logged with its session id masked.
        EXPECT_TRUE(log.contains(QStringLiteral("urlStrurlStr=")));
        EXPECT_FALSE(log.contains(QStringLiteral("secret-sid")));
        closeAll();
    }
    // Offline nothing opens.
    services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    made.clear();
    Screen* screen = open(8501, 1);
    select(screen, Screen::kRoaming);
    EXPECT_TRUE(made.isEmpty());
    ZqWebViewControllerFactory::sharedFactory().registerBrowserMaker(QStringLiteral("RoamMsgWebViewController"), {});
}

TEST_F(GroupChatManageActionsTest, DisbandOrQuitEndsWithItsAnswerOrTheTimeOut)
{
    const QString timedOut = QStringLiteral("请求超时");
    struct Case {
        const char* what;
        bool creator;
        std::uint32_t answerCode; // 0: no answer
        QString answerGid;
        std::int64_t status;
        QString waiting;
        bool backAtRoot;
        bool timesOut;
    };
    const QString refused = QStringLiteral("解散群失败");
    const Case cases[] = {
        {"a refused disband", true, 2601, QStringLiteral("8601"), 409,
         groupText("GroupChatManageViewController_hub_Msg_BeingDisbandedGroup"), false, false},
        {"a disband done", true, 2601, QStringLiteral("8602"), 200,
         groupText("GroupChatManageViewController_hub_Msg_BeingDisbandedGroup"), true, false},
        {"a quit done", false, 2602, QStringLiteral("8603"), 200,
         groupText("GroupChatManageViewController_hub_Msg_BeingQuitGroup"), true, false},
        {"only another group answered", false, 2602, QStringLiteral("9999"), 200,
         groupText("GroupChatManageViewController_hub_Msg_BeingQuitGroup"), false, true},
    };
    quint32 gid = 8600;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        ++gid;
        addGroup(gid, 2, QStringLiteral("G"), row.creator ? kMe : kOther);
        addMember(gid, kMe, row.creator ? 3 : 1);
        QPointer<Screen> screen = open(gid, 1);
        const int before = imSends();
        pressFooterAndConfirm(screen);
        ASSERT_TRUE(screen);
        EXPECT_EQ(message(screen), row.waiting);
        EXPECT_TRUE(screen->isWaitingForAnswer());
        EXPECT_TRUE(waitFor([&] { return imSends() == before + 1; }));

        answer(row.answerCode, row.answerGid, row.status, refused);
        settle();
        if (row.backAtRoot) {
            EXPECT_EQ(topScreen(), host);
        } else {
            EXPECT_EQ(topScreen(), screen.data());
            if (row.status != 200) {
                EXPECT_EQ(message(screen), refused);
            }
        }
        // Watched in small steps, since the time-out's message goes again after 1.5 s.
        bool sawTimeOut = false;
        clock->advance(53s);
        QCoreApplication::processEvents();
        for (auto waited = 0ms; waited < 5s; waited += 100ms) {
            advance(100ms);
            QCoreApplication::processEvents();
            sawTimeOut = sawTimeOut || (screen && message(screen) == timedOut);
        }
        EXPECT_EQ(sawTimeOut, row.timesOut);
        settle();
        if (row.timesOut) {
            EXPECT_EQ(topScreen(), host); // the screen gave up and closed
        } else if (!row.backAtRoot) {
            EXPECT_EQ(topScreen(), screen.data());
        }
        closeAll();
    }
}

TEST_F(GroupChatManageActionsTest, TheFooterAsksWithTheKindVerbAndName)
{
    struct Case {
        const char* what;
        quint32 category;
        qint32 dispType;
        quint64 creator;
        int tag;
        const char* kind;
        const char* verb;
    };
    const Case cases[] = {
        {"the creator of a group", 2, 1, kMe, 202, "GroupChatManageViewController_lb_Title_Group",
         "GroupChatManageViewController_alert_Btn_Dissolve"},
        {"a member of a group", 2, 1, kOther, 203, "GroupChatManageViewController_lb_Title_Group",
         "GroupChatManageViewController_alert_Btn_Quit"},
        {"the creator of a discussion", 3842, 5, kMe, 203, "GroupChatManageViewController_lb_Title_Discussion",
         "GroupChatManageViewController_alert_Btn_Quit"},
    };
    quint32 gid = 8700;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        ++gid;
        addGroup(gid, row.category, QStringLiteral("数学组"), row.creator);
        Screen* screen = open(gid, row.dispType);
        ASSERT_TRUE(screen->footerButton());
        screen->actionBtnCell();
        settle();
        UIAlertView* alert = screen->confirmAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->tag(), row.tag);
        EXPECT_EQ(alert->title(), groupText("GroupChatManageViewController_alert_Title_Setting")
                                      .replace(QStringLiteral("%@"), groupText(row.kind)));
        EXPECT_EQ(alert->message(), QStringLiteral("确定要%1%2“数学组”吗？").arg(groupText(row.verb), groupText(row.kind)));
        // Cancelling does nothing.
        const int before = imSends();
        uikittest::pressAlertButton(alert, groupText("Common_msg_Cancel"));
        settle();
        EXPECT_FALSE(screen->isWaitingForAnswer());
        EXPECT_EQ(imSends(), before);
        closeAll();
    }
}

TEST_F(GroupChatManageActionsTest, ClearingTheHistoryTellsWhatTheStoreDid)
{
    struct Case {
        const char* what;
        bool storeRefuses;
        const char* told;
    };
    const Case cases[] = {
        {"cleared", false, "PersonChatManageViewController_hub_Msg_ClearChatHistorySucceed"},
        {"the store refuses", true, "Common_msg_Failed"},
    };
    quint32 gid = 8800;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        ++gid;
        addGroup(gid, 2, QStringLiteral("G"), kOther);
        const UserTableAccess table(UserTableAccess::currentUserQueue());
        const QString key = QString::number(gid);
        for (const QString& content : {QStringLiteral("one"), QStringLiteral("two")})
            ASSERT_TRUE(table.update(QStringLiteral("INSERT INTO groupmsg (gid, type, content) VALUES (?, 0, ?)"),
                                     {key, content}));
        if (row.storeRefuses) {
            ASSERT_TRUE(table.update(QStringLiteral("CREATE TRIGGER keep_group_msg BEFORE DELETE ON groupmsg "
                                                   "BEGIN SELECT RAISE(ABORT, 'kept'); END"),
                                    {}));
        }
        Screen* screen = open(gid, 1);
        select(screen, Screen::kClearHistory);
        UIAlertView* alert = screen->confirmAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->tag(), 204);
        EXPECT_EQ(alert->message(), groupText("GroupChatManageViewController_alert_Msg_SureClearChats"));
        uikittest::pressAlertButton(alert, groupText("Common_msg_Confirm"));
        settle();
        ASSERT_TRUE(screen->proHUD());
        EXPECT_EQ(screen->proHUD()->labelText(), groupText(row.told));
        EXPECT_EQ(table.firstInteger(QStringLiteral("SELECT COUNT(*) FROM groupmsg WHERE gid = ?"), {key}),
                  row.storeRefuses ? 2 : 0);
        closeAll();
    }
}

// Quitting a discussion goes over REST first; only a quit the server took is told to the IM link.
class GroupChatManageQuitDiscussionTest : public GroupChatManageActionsTest {
protected:
    void SetUp() override
    {
        GroupChatManageActionsTest::SetUp();
        ASSERT_TRUE(backend.started());
        ASSERT_TRUE(backend.signInOwner());
        GroupInfoRequestNet::instance().createNetRequestmanager();
    }
    void TearDown() override
    {
        settle();
        GroupInfoRequestNet::instance().deleteNetRequestmanager();
        GroupChatManageActionsTest::TearDown();
    }
    GroupBackend backend;
};

TEST_F(GroupChatManageQuitDiscussionTest, OnlyAQuitTheServerTookReachesTheImLink)
{
    struct Case {
        const char* what;
        int status;
        const char* told;
        bool backAtRoot;
    };
    const Case cases[] = {
        {"the server fails", 500, "GroupChatManageViewController_exit_discussion_group_failure", false},
        {"the server takes it", 200, "GroupChatManageViewController_alert_Msg_QuitDiscussionSucceed", true},
    };
    quint32 gid = 8900;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        ++gid;
        const quint64 me = CurUserInfo::instance().getCurUid();
        addGroup(gid, 3842, QStringLiteral("D"), me);
        QPointer<Screen> screen = open(gid, 5);
        backend.script(QStringLiteral("/discussion/quit"), row.status, QJsonObject{{QStringLiteral("gid"), int(gid)}});
        const int before = imSends();
        pressFooterAndConfirm(screen);
        EXPECT_TRUE(waitFor([&] { return topScreen() == (row.backAtRoot ? host : screen.data()); }));
        settle();
        if (screen) {
            ASSERT_TRUE(screen->proHUD());
            EXPECT_EQ(screen->proHUD()->labelText(), groupText(row.told));
            EXPECT_FALSE(screen->isWaitingForAnswer()); // no time-out for a discussion
        }
        EXPECT_EQ(imSends(), before + (row.status == 200 ? 1 : 0));
        closeAll();
    }
}

} // namespace group_chat_manage_actions_test
