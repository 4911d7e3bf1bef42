// Creating a group against the stand-in backend: the form's checks and limits, the join
// permission rows, the create answers (201, 406, another status), the group-login answer of
// the new group and its time-out on the virtual clock.
#include "GroupBackend.h"
#include "GroupScreenEnvironment.h"

#include "group/controller/AddGroupMemberViewController.h"
#include "group/controller/CreateGroupViewController.h"
#include "group/db/GroupInfoDao.h"
#include "group/net/GroupInfoRequestNet.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "foundation/event/NotificationObservers.h"
#include "foundation/event/UiNotification.h"

#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"

#include <QCoreApplication>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace group_create_test {

using namespace Qt::StringLiterals;

constexpr quint64 kStaff = 200010;

class GroupCreateTest : public GroupScreenEnvironment {
protected:
    void SetUp() override
    {
        GroupScreenEnvironment::SetUp();
        uikittest::drawPhoneKeyboard();
        ASSERT_TRUE(backend.started());
        ASSERT_TRUE(backend.signIn(u"T2010@1001"_s, u"tv200010"_s, kStaff));
        GroupInfoRequestNet::instance().createNetRequestmanager();
        observers.addObserverExt(u"2630"_s, [this](const platform::Notification& note) {
            if (const UiNotification* event = UiNotification::from(note))
                listEvents.append(event->exData().value<QList<GroupInfoPtr>>());
        });
    }
    void TearDown() override
    {
        observers.removeAllObservers();
        settle();
        GroupInfoRequestNet::instance().deleteNetRequestmanager();
        GroupScreenEnvironment::TearDown();
    }

    CreateGroupViewController* open()
    {
        auto* screen = ZqBaseViewController::create<CreateGroupViewController>();
        push(screen);
        return screen;
    }
    static QString sharedMessage()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && hud->isShowing() ? hud->labelText() : QString();
    }
    static QString ownMessage(CreateGroupViewController* screen)
    {
        HUDPanelView* hud = screen->processHUD();
        return hud && hud->isShowing() ? hud->labelText() : QString();
    }
    // Fills the form and submits it; waits until the create answer reached the screen.
    void submit(CreateGroupViewController* screen, const QString& name, const QString& desc = {})
    {
        screen->groupNameTextField()->setText(name);
        screen->groupDescTextView()->setText(desc);
        screen->rightHeaderButtonClick(nullptr);
        settle();
    }
    static void post2650(std::int64_t status, quint32 gid)
    {
        UiNotification event = UiNotification::initWithCode(2650, status);
        event.setExData(QString::number(gid));
        event.postNotification();
    }

    GroupBackend backend;
    NotificationObservers observers;
    QList<QList<GroupInfoPtr>> listEvents;
};

TEST(CreateGroupLimits, TagsGiveTheLimitsAndThePermissions)
{
    const std::tuple<int, qsizetype, qint32> cases[] = {
        {231, 35, 999}, {232, 255, 999}, {251, 999, 1}, {252, 999, 0}, {253, 999, 2}, {0, 999, 999},
    };
    for (const auto& [tag, limit, perm] : cases) {
        EXPECT_EQ(CreateGroupViewController::getInputLimit(tag), limit) << tag;
        EXPECT_EQ(CreateGroupViewController::getJoinPermByTag(tag), perm) << tag;
    }
}

TEST_F(GroupCreateTest, TheFormRefusesWhatBreaksItsRulesWithTheFirstComplaint)
{
    CreateGroupViewController* screen = open();
    const QString name35 = QString(35, u'群');
    struct Case {
        QString name;
        QString desc;
        const char* complaint; // none: valid
    };
    const Case cases[] = {
        {{}, {}, "CreateGroupViewController_hub_Msg_GroupNameMustInput"},
        {u"  \n "_s, {}, "CreateGroupViewController_hub_Msg_GroupNameCannotEmpty"},
        {name35 + u'x', {}, "CreateGroupViewController_hub_Msg_GroupNameAllowCharNum"},
        {u"  "_s + name35 + u"  "_s, {}, nullptr}, // blanks around the name do not count
        {u"班会"_s, QString(255, u'简') + u"\n "_s, nullptr},
        {u"班会"_s, QString(256, u'简'), "CreateGroupViewController_hub_Msg_GroupDescAllowCharNum"},
        {QString(36, u'群'), QString(256, u'简'), "CreateGroupViewController_hub_Msg_GroupNameAllowCharNum"},
    };
    for (const Case& c : cases) {
        ProgressHUDEx::instance().hide(false);
        screen->groupNameTextField()->setText(c.name);
        screen->groupDescTextView()->setText(c.desc);
        EXPECT_EQ(screen->checkInputValid(), c.complaint == nullptr) << c.name.toStdString();
        EXPECT_EQ(sharedMessage(), c.complaint ? groupText(c.complaint) : QString()) << c.name.toStdString();
    }
    // A refused form sends nothing.
    screen->groupNameTextField()->setText(QString(36, u'群'));
    screen->rightHeaderButtonClick(nullptr);
    settle();
    EXPECT_EQ(screen->dwCreateGroupId(), 0u);
    EXPECT_TRUE(GroupInfoDao::instance().getGroupListByDispType(1).isEmpty());
}

TEST_F(GroupCreateTest, TheIntroductionIsCutToItsLimitWhileTyping)
{
    CreateGroupViewController* screen = open();
    UITextView* desc = screen->groupDescTextView();
    struct Case {
        QString before;
        NSRange range;
        QString inserted;
        bool accepted;
        QString after; // the text the view holds when the edit is refused
        bool keyboardClosed;
    };
    const QString full = QString(255, u'a');
    const Case cases[] = {
        {QString(250, u'a'), {250, 0}, u"0123456789"_s, false, QString(250, u'a') + u"01234"_s, true},
        {QString(250, u'a'), {0, 0}, u"\n"_s, true, {}, false},
        {full, {255, 0}, u"z"_s, false, full, true},
        {QString(260, u'a'), {260, 0}, u"z"_s, false, full, false},
        {full, {10, 5}, u"12345"_s, true, {}, false}, // a replacement of the same length fits
        {QString(100, u'a'), {100, 0}, u"pasted"_s, true, {}, false},
    };
    for (const Case& c : cases) {
        desc->setText(c.before);
        desc->becomeFirstResponder();
        QCoreApplication::processEvents();
        EXPECT_EQ(screen->shouldChangeTextInRange(desc, c.range, c.inserted), c.accepted) << c.before.size();
        if (!c.accepted) {
            EXPECT_EQ(desc->text(), c.after) << c.before.size();
        }
        if (c.keyboardClosed) {
            EXPECT_FALSE(desc->isFirstResponder()) << c.before.size();
        }
    }
}

TEST_F(GroupCreateTest, OnlyAnotherPermissionRowMovesTheCheckMark)
{
    CreateGroupViewController* screen = open();
    auto checked = [&] {
        QList<int> rows;
        for (int row = 0; row < screen->btnArray().size(); ++row) {
            if (!screen->btnArray().at(row)->imageForState(UIControlStateFlag::Normal).image().isNull())
                rows << row;
        }
        return rows;
    };
    EXPECT_EQ(screen->eLastPerm(), 0);
    EXPECT_EQ(checked(), QList<int>{1});
    const std::pair<int, QList<int>> taps[] = {{0, {0}}, {0, {0}}, {2, {2}}, {1, {1}}};
    const qint32 perms[] = {1, 1, 2, 0};
    int step = 0;
    for (const auto& [row, expected] : taps) {
        uikittest::tapView(screen->btnArray().at(row));
        settle();
        EXPECT_EQ(screen->eLastPerm(), perms[step]) << step;
        EXPECT_EQ(checked(), expected) << step;
        ++step;
    }
    EXPECT_TRUE(screen->btnArray().at(1)->imageForState(UIControlStateFlag::Highlighted).isSameImage(
        UIImage::imageNamed(u"checkbox_on_selected.png"_s)));
    screen->groupNameTextField()->setText(u"四年级家长群"_s);
    screen->groupDescTextView()->setText(u"家校沟通"_s);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"group_create_form.png"_s).isNull());
}

TEST_F(GroupCreateTest, TheFormEndsAtTheKeyboardWithTheEditedInputAtItsTop)
{
    CreateGroupViewController* screen = open();
    UIScrollView* form = screen->scrlView();
    const QRectF full = form->frame();
    QRectF keyboard;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        UIKeyboardWillShowNotification, [&keyboard](const platform::Notification& note) {
            keyboard = note.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRectF();
        });
    const auto aboveKeyboard = [&] {
        QRectF frame = full;
        frame.setHeight(full.height() - keyboard.height());
        return frame;
    };

    struct Case {
        UIView* input;
        UILabel* caption;
        const char* name;
    };
    const Case cases[] = {
        {screen->groupNameTextField(), screen->groupNameLabel(), "name"},
        {screen->groupDescTextView(), screen->groupDescLabel(), "introduction"},
    };
    for (const Case& c : cases) {
        keyboard = {};
        c.input->becomeFirstResponder();
        advance(std::chrono::milliseconds(500));
        ASSERT_FALSE(keyboard.isEmpty()) << c.name;
        EXPECT_EQ(form->frame(), aboveKeyboard()) << c.name;
        EXPECT_DOUBLE_EQ(form->contentOffset().y(), c.caption->frame().top() - 2) << c.name;
        if (c.input == screen->groupNameTextField()) {
            screen->groupNameTextField()->setText(u"四年级家长群"_s);
            EXPECT_FALSE(uikittest::saveGalleryImage(u"group_create_form_keyboard.png"_s).isNull());
        }
        screen->hideTheKeyboard();
        advance(std::chrono::milliseconds(500));
        EXPECT_EQ(form->frame(), full) << c.name;
        EXPECT_DOUBLE_EQ(form->contentOffset().y(), 0) << c.name;
    }

    // Covered by another screen, the form no longer follows the keyboard.
    push(new UIViewController);
    QVariantMap info{{UIKeyboardFrameEndUserInfoKey, QRectF(0, 352, 320, 216)}};
    platform::NotificationCenter::defaultCenter().post(UIKeyboardWillShowNotification, {}, info);
    EXPECT_EQ(form->frame(), full);
}

TEST_F(GroupCreateTest, ACreatedGroupIsStoredListedAndLeadsToAddingMembersOnItsLogin)
{
    CreateGroupViewController* screen = open();
    uikittest::tapView(screen->btnArray().at(0));
    submit(screen, u"  读书会  "_s, u"每周一本"_s);
    ASSERT_TRUE(waitFor([&] { return screen->dwCreateGroupId() != 0; }));
    const quint32 gid = screen->dwCreateGroupId();
    EXPECT_EQ(ownMessage(screen), groupText("CreateGroupViewController_hub_Msg_CreatGroupSucceed"));

    // Stored as typed, with the chosen permission, and announced with the list of its kind.
    const GroupInfoPtr stored = GroupInfoDao::instance().getGroupInfoByStrGid(QString::number(gid));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->strName, u"  读书会  "_s);
    EXPECT_EQ(stored->dwJoinPerm, 1u);
    ASSERT_FALSE(listEvents.isEmpty());
    const QList<GroupInfoPtr>& listed = listEvents.last();
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const GroupInfoPtr& g) { return g->dwGid == gid; }));

    // Another group's login answer changes nothing.
    post2650(200, gid + 1);
    settle();
    EXPECT_EQ(topScreen(), screen);
    EXPECT_TRUE(screen->isWaitingForLogin());

    post2650(200, gid);
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<AddGroupMemberViewController*>(topScreen()) != nullptr; }));
    auto* addMembers = dynamic_cast<AddGroupMemberViewController*>(topScreen());
    EXPECT_EQ(addMembers->dwGid(), gid);
    EXPECT_TRUE(addMembers->hidesBottomBarWhenPushed());
    EXPECT_EQ(addMembers->delegate(), nullptr);
    // The create screen gave its place: host, then the add-members screen.
    EXPECT_EQ(navigation->viewControllers().size(), 2);
}

TEST_F(GroupCreateTest, ARefusedCreateShowsItsTextAtOnceAndKeepsTheForm)
{
    const std::pair<int, const char*> cases[] = {
        {406, "CreateGroupViewController_hub_Msg_AllowTenGroup"},
        {500, "CreateGroupViewController_hub_Msg_CreatGroupFailed"},
        {403, "CreateGroupViewController_hub_Msg_CreatGroupFailed"},
    };
    for (const auto& [status, key] : cases) {
        CreateGroupViewController* screen = open();
        backend.script(u"/group/create"_s, status, QJsonObject{{u"msg"_s, u"refused"_s}});
        submit(screen, u"摄影社"_s);
        // No wait for an answer that never comes: the failure shows with the reply.
        EXPECT_EQ(ownMessage(screen), groupText(key)) << status;
        EXPECT_EQ(screen->dwCreateGroupId(), 0u) << status;
        EXPECT_FALSE(screen->isWaitingForLogin()) << status;
        EXPECT_EQ(screen->groupNameTextField()->text(), u"摄影社"_s) << status;
        EXPECT_EQ(topScreen(), screen) << status;
        navigation->popViewControllerAnimated(false);
        settle();
    }
    EXPECT_TRUE(GroupInfoDao::instance().getGroupListByDispType(1).isEmpty());
}

TEST_F(GroupCreateTest, WithoutALoginAnswerTheScreenTimesOutAndCloses)
{
    CreateGroupViewController* screen = open();
    submit(screen, u"篮球队"_s);
    ASSERT_TRUE(waitFor([&] { return screen->dwCreateGroupId() != 0; }));
    // Well inside the wait nothing happens; then the time-out text shows and the screen closes.
    advance(std::chrono::seconds(50));
    EXPECT_EQ(topScreen(), screen);
    EXPECT_TRUE(screen->isWaitingForLogin());
    advance(CreateGroupViewController::kLoginTimeout - std::chrono::seconds(50));
    ASSERT_TRUE(waitFor([&] { return ownMessage(screen) == u"请求超时"_s; }));
    EXPECT_EQ(topScreen(), screen);
    advance(std::chrono::milliseconds(1500)); // the text's time on the screen
    ASSERT_TRUE(waitFor([&] { return topScreen() == host; }));
    // The group itself stays stored.
    EXPECT_EQ(GroupInfoDao::instance().getGroupListByDispType(1).size(), 1);
}

TEST_F(GroupCreateTest, AFailedLoginOfTheNewGroupClosesTheScreen)
{
    CreateGroupViewController* screen = open();
    submit(screen, u"合唱团"_s);
    ASSERT_TRUE(waitFor([&] { return screen->dwCreateGroupId() != 0; }));
    post2650(500, screen->dwCreateGroupId());
    QCoreApplication::processEvents();
    EXPECT_EQ(ownMessage(screen), u"群组登陆失败"_s);
    ASSERT_TRUE(waitFor([&] { return topScreen() == host; }));
    EXPECT_EQ(GroupInfoDao::instance().getGroupListByDispType(1).size(), 1);
}

// The desktop's back key does what the form's back button can: it leaves the form, but not
// while the create runs, when the overlay keeps the bar from a finger and the swipe is off.
TEST_F(GroupCreateTest, EscapeLeavesTheFormButNotWhileTheCreateRuns)
{
    const auto escape = [this] {
        uikittest::pressKey(Qt::Key_Escape);
        advance(std::chrono::seconds(1));
    };
    CreateGroupViewController* screen = open();
    submit(screen, u"篮球队"_s);
    ASSERT_TRUE(waitFor([&] { return screen->dwCreateGroupId() != 0; }));
    escape();
    EXPECT_EQ(topScreen(), screen) << "the create runs until its group's login answer";
    post2650(500, screen->dwCreateGroupId());
    ASSERT_TRUE(waitFor([&] { return topScreen() == host; }));

    // A refused create gives the form back, and the key with it, once the refusal's message,
    // the layer on top, is closed by the first press.
    screen = open();
    backend.script(u"/group/create"_s, 500, QJsonObject{{u"msg"_s, u"refused"_s}});
    submit(screen, u"摄影社"_s);
    ASSERT_EQ(topScreen(), screen);
    const auto told = [&] { return !ownMessage(screen).isEmpty() || !sharedMessage().isEmpty(); };
    ASSERT_TRUE(told()) << "the refusal is told";
    escape();
    EXPECT_EQ(topScreen(), screen) << "the first press closes the refusal's message";
    EXPECT_FALSE(told());
    escape();
    EXPECT_EQ(topScreen(), host);
}

} // namespace group_create_test
