// The tutor sign-up as a senior meets it, against the stand-in backend: the application started
// the way its entry point starts it and 周佳琪, a senior who is no tutor, logged in on the login
// screen. The welcome's entry opens the sign-up form; she uploads an avatar, chooses her home
// town, writes a new declaration and signs up; the backend then counts her among the tutors, her
// juniors come over the form and their back skips it.
#include "AppLogin.h"
#include "BackendTest.h"
#include "ConversationList.h"
#include "UIKitTestSupport.h"

#include "find_friend/WelcomeNewStudentInterface.h"
#include "find_friend/junior_and_senior/controller/MyJuniorBrotherAndSisterViewController.h"
#include "find_friend/junior_and_senior/controller/SeniorSignUpViewController.h"
#include "find_friend/junior_and_senior/net/WelcomeNewNetRequest.h"

#include "personal_home/controller/EditInfoViewController.h"

#include "im/service/IMService.h"
#include "shell/core/InterfaceFactory.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/picker/ActionSheetPicker.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "testsupport/Wait.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace senior_sign_up_end_to_end_test {

const QString kSeniorAccount = u"zhoujiaqi29"_s; // her pass account
const QString kSeniorPassword = u"tv100029"_s;
constexpr quint64 kSenior = 100029;
const QString kDeclaration = u"来自深圳的学姐，欢迎提问"_s;
constexpr auto kPatience = 60s;

class SeniorSignUpEndToEndTest : public BackendTest {
protected:
    void TearDown() override
    {
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    static UINavigationController* navigation() { return shelltest::conversationList()->navigationController(); }
    // Taps the row once the table shows it and it takes the finger (a profile read rebuilds the
    // table, a screen sliding away covers it).
    static bool tapRow(SeniorSignUpViewController* form, int section, int index)
    {
        const NSIndexPath path = NSIndexPath::indexPathForRow(index, section);
        UITableViewCell* cell = nullptr;
        if (!testsupport::waitUntil([&] {
                UITableView* table = form->singUpInfoTableView();
                if (table->numberOfSections() > section)
                    table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::None, false);
                cell = table->cellForRowAtIndexPath(path);
                return cell != nullptr && uikittest::takesTouches(cell);
            }, kPatience))
            return false;
        uikittest::tapView(cell);
        return true;
    }
    // Waits until no overlay or toast covers the window (a toast's window takes the taps) and
    // the background work has run, so the next tap reaches the screen.
    static bool uncovered()
    {
        return testsupport::waitUntil([] {
            HUDPanelView* hud = ProgressHUDEx::findHud();
            if (hud && hud->isShowing())
                return false;
            for (UIWindow* window : UIApplication::sharedApplication()->windows())
                if (!uikittest::subviewsOfType<NotifyHUD>(window).isEmpty())
                    return false;
            return pendingDispatchCount() == 0;
        }, kPatience);
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
};

TEST_F(SeniorSignUpEndToEndTest, ASeniorEntersAtTheFormFillsItAndSignsUp)
{
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_TRUE(m_screens.login);
    MainTabViewController* tabs = shelltest::logIn(m_screens, kSeniorAccount, kSeniorPassword);
    ASSERT_TRUE(tabs);
    tabs->setSelectedIndex(tabs->viewControllers().indexOf(navigation()));
    ASSERT_TRUE(testsupport::waitUntil([] { return im::IMService::instance()->status() == im::IMService::Online; },
                                       kPatience));

    // The square's banner asks the welcome for its entry; a senior who is no tutor gets the form.
    const auto welcome = std::dynamic_pointer_cast<WelcomeNewStudentInterface>(
        InterfaceFactory::factory().interfaceFor(InterfaceFactory::kWelcomeNewStudentInterface));
    ASSERT_TRUE(welcome);
    UIViewController* entry = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        if (!entry)
            welcome->createWelcomeNewJumpViewControllerWithCompleteBlock([&](UIViewController* screen) { entry = screen; });
        testsupport::spinFor(500ms);
        return entry != nullptr;
    }, kPatience)) << "her profile is stored after the login";
    auto* form = dynamic_cast<SeniorSignUpViewController*>(entry);
    ASSERT_TRUE(form);
    // Pushed as the banner pushes it, over the tab bar.
    zq_pushViewController(shelltest::conversationList(), form, false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !form->dataArray().isEmpty() && !form->maskView(); }, kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !form->nativeName().isEmpty(); }, kPatience));
    const QString firstHomeTown = form->nativeName();

    // A new avatar (the cut the avatar flow hands over).
    QImage picture(320, 320, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    form->peopleAvatarMgr()->uploadAvatarImage(UIImage(picture), UIImage(picture));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !form->peopleAvatarMgr()->isUploading(); }, kPatience));
    ASSERT_TRUE(uncovered());

    // The home town from the picker: its first province and city.
    ASSERT_TRUE(tapRow(form, 1, 0));
    ActionSheetPicker* picker = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const QList<ActionSheetPicker*> shown = uikittest::subviewsOfType<ActionSheetPicker>(form->view());
        picker = shown.isEmpty() ? nullptr : shown.first();
        return picker != nullptr;
    }, kPatience));
    testsupport::spinFor(500ms);
    uikittest::tapView(picker->doneButton());
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestCount(u"/api/student/modify"_s) == 1; }, kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return form->nativeName() != firstHomeTown; }, kPatience))
        << form->nativeName().toStdString();
    ASSERT_TRUE(uncovered());

    // The declaration, typed into the editor and saved from its header.
    ASSERT_TRUE(tapRow(form, 2, 0));
    EditInfoViewController* editor = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        editor = dynamic_cast<EditInfoViewController*>(navigation()->topViewController());
        return editor != nullptr;
    }, kPatience));
    testsupport::spinFor(500ms);
    editor->setCurrentText(QString());
    uikittest::typeInto(editor->textView(), kDeclaration);
    editor->save();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return navigation()->topViewController() == form && form->curUserDetailInfo()
            && form->curUserDetailInfo()->strSignature == kDeclaration;
    }, kPatience));
    ASSERT_TRUE(uncovered());

    // "确认提交": the backend now holds her as a tutor.
    ASSERT_EQ(form->applySeniorBtn()->titleForState(UIControlStateFlag::Normal), SeniorSignUpViewController::kApplyTitle);
    // Once the editor's way back has ended, the button takes the finger.
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(form->applySeniorBtn()); }, kPatience));
    uikittest::tapView(form->applySeniorBtn());
    ASSERT_TRUE(testsupport::waitUntil([&] { return form->isTutorSenior(); }, kPatience));
    EXPECT_EQ(form->applySeniorBtn()->titleForState(UIControlStateFlag::Normal), SeniorSignUpViewController::kUpdateTitle);
    std::optional<bool> isTutor;
    WelcomeNewNetRequest::netReqJudgeIsAppliedForSeniorWithUserID(
        kSenior, [&](bool flag) { isTutor = flag; }, [&](const QString&) { isTutor = false; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return isTutor.has_value(); }, kPatience));
    EXPECT_TRUE(*isTutor);

    // The tutor's juniors came over the form, and their back skips it.
    ASSERT_TRUE(testsupport::waitUntil([] {
        return dynamic_cast<MyJuniorBrotherAndSisterViewController*>(navigation()->topViewController()) != nullptr;
    }, kPatience));
    const QList<UIViewController*> stack = navigation()->viewControllers();
    ASSERT_GE(stack.size(), 3);
    EXPECT_EQ(stack.at(stack.size() - 2), form) << "the form lies right below the juniors";
    UIViewController* belowForm = stack.at(stack.size() - 3);
    auto* juniors = dynamic_cast<MyJuniorBrotherAndSisterViewController*>(stack.last());
    // Once the push has ended, the back button takes the finger.
    UIButton* back = juniors->navigationHeader()->leftButton();
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(back); }, kPatience));
    uikittest::tapView(back);
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation()->topViewController() == belowForm; }, kPatience))
        << "back went past the form";
    navigation()->popToRootViewControllerAnimated(false);
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
}

} // namespace senior_sign_up_end_to_end_test
