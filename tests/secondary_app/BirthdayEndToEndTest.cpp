// The birthday wishes screen as 张磊 meets it against the stand-in backend: the application
// started the way its entry point starts it and 张磊 logged in on the login screen. The screen
// the birthday face makes shows the window's birthday users under the day's date and lunar
// date; a wish raises the count at the backend, which a second screen reads back.
#include "AppLogin.h"
#include "BackendTest.h"
#include "UIKitTestSupport.h"

#include "secondary/birthday_wishes/controller/BirthdayWishesViewController.h"
#include "secondary/birthday_wishes/helper/BirthdayWishesHelper.h"
#include "secondary/core/BirthdayWishesInterface.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIView.h"

#include "testsupport/Wait.h"

#include "AppAccount.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

using secondaryapp::kPatience;
using secondaryapp::kStudentAccount;
using secondaryapp::kStudentPassword;

constexpr quint64 kLiXiaotong = 100003; // birthday tomorrow, not wished yet

class BirthdayEndToEndTest : public BackendTest {
protected:
    devserver::DevServerOptions backendOptions() const override
    {
        devserver::DevServerOptions options;
        options.keepRequestLog = true;
        return options;
    }
    void TearDown() override
    {
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    // A new wishes screen from the registered face, pushed on the tab's stack, its list in.
    BirthdayWishesViewController* openWishes(UINavigationController* stack)
    {
        const auto face = BirthdayWishesInterface::birthdayWishesInterface();
        auto* screen = face ? dynamic_cast<BirthdayWishesViewController*>(face->createBirthdayWishesViewController()) : nullptr;
        EXPECT_TRUE(screen) << "the birthday module's face makes the screen";
        if (!screen)
            return nullptr;
        stack->pushViewController(screen, false);
        EXPECT_TRUE(testsupport::waitUntil([&] {
            return stack->topViewController() == screen && screen->loadingView() && screen->loadingView()->isHidden();
        }, kPatience));
        return screen;
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
};

} // namespace

TEST_F(BirthdayEndToEndTest, ZhangLeiSeesTheDaysBirthdaysAndAWishRaisesTheCountAtTheBackend)
{
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_TRUE(m_screens.login);
    MainTabViewController* tabs = shelltest::logIn(m_screens, kStudentAccount, kStudentPassword);
    ASSERT_TRUE(tabs);
    tabs->setSelectedIndex(4);
    auto* me = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
    ASSERT_TRUE(me);

    BirthdayWishesViewController* screen = openWishes(me);
    ASSERT_TRUE(screen);
    BirthdayWishesWall* wall = screen->birthdayWishesWall();
    for (quint64 uid : {quint64(100002), quint64(100003), quint64(100004), quint64(100006)})
        EXPECT_TRUE(wall->findInArrPhotoInfoWithUid(uid)) << uid;
    EXPECT_FALSE(wall->findInArrPhotoInfoWithUid(100008)) << "three days away";
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_EQ(screen->dateLabel()->text(), now.toString(u"M月d日"_s));
    EXPECT_EQ(screen->launchDateLabel()->text(), u"农历"_s + BirthdayWishesHelper::getLunarStringWithDate(now));

    const BirthUserModelPtr record = wall->findInArrPhotoInfoWithUid(kLiXiaotong);
    ASSERT_TRUE(record);
    const qint64 before = record->qwBlessCount;
    BirthdayWishesWallCell* card = wall->findInVisibleCellWithBirthUser(record);
    ASSERT_TRUE(card);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(card->btnSendWish()); }, kPatience));
    uikittest::tapView(card->btnSendWish());
    ASSERT_TRUE(testsupport::waitUntil([&] { return record->swIsBlessed == 1 && card->btnSendWish()->isEnabled(); }, kPatience));
    EXPECT_EQ(record->qwBlessCount, before + 1);

    // The bless went out with the user's id as its body.
    bool blessSent = false;
    for (const auto& request : server().requests()) {
        if (request.path() == u"/ajax/birthday/bless"_s)
            blessSent = QJsonDocument::fromJson(request.body()).object().value(u"uid"_s).toInteger() == qint64(kLiXiaotong);
    }
    EXPECT_TRUE(blessSent);

    // A new screen reads the list again: the backend counts the wish and knows 张磊 sent it.
    me->popViewControllerAnimated(false);
    BirthdayWishesViewController* again = openWishes(me);
    ASSERT_TRUE(again);
    const BirthUserModelPtr reread = again->birthdayWishesWall()->findInArrPhotoInfoWithUid(kLiXiaotong);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->qwBlessCount, before + 1);
    EXPECT_EQ(reread->swIsBlessed, 1);
}
