#include "shell/SuspendButtonManager.h"

#include "shell/AppearanceManager.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

#include "testsupport/VirtualClockTest.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class SuspendButtonTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        m_window = std::make_unique<UIWindow>(UIScreen::mainScreen()->bounds());
        SuspendButtonController::setSuspendSuperView(m_window.get());
        m_manager = &SuspendButtonManager::instance();
        m_manager->setSuspendButtonMoveToEdgeStyle(1);
        // A tab's root screen is on screen.
        m_manager->setIsBottomViewController(true);
        m_manager->setSuspendButtonStyle(SuspendButtonManager::kSignInStyle);
        m_button = m_manager->getFloatButton();
    }
    void TearDown() override
    {
        SuspendButtonManager::destroy();
        m_window.reset();
        VirtualClockTest::TearDown();
    }

    double restingCenterX() const { return 320 - SuspendButtonController::kEdgeMargin - SuspendButtonController::kButtonSize / 2; }
    void touchDown() { m_button->sendActionsForControlEvents(UIControlEvent::TouchDown); }
    void touchUp() { m_button->sendActionsForControlEvents(UIControlEvent::TouchUpInside); }

    std::unique_ptr<UIWindow> m_window;
    SuspendButtonManager* m_manager = nullptr;
    QPointer<UIButton> m_button;
};

TEST_F(SuspendButtonTest, TheButtonRestsOnTheRightTwoThirdsDown)
{
    ASSERT_TRUE(m_button);
    EXPECT_EQ(m_button->superview(), m_window.get());
    const QRectF screen = UIScreen::mainScreen()->applicationFrame();
    EXPECT_EQ(m_button->frame(), QRectF(screen.width() - 72, screen.bottom() * 2 / 3, 66, 66));
    EXPECT_FALSE(m_button->isHidden());
    EXPECT_FALSE(m_manager->suspendEdgeNow());
    EXPECT_FALSE(m_button->currentImage().isNull());
}

// The frames are drawn at the button's size in points: decoded with no more pixels than the display
// draws there, and shared by every frame of the same name.
TEST_F(SuspendButtonTest, TheFramesAreThePicturesAtTheDisplaysDensity)
{
    const qreal density = std::min<qreal>(UIImage::displayDensity(), 2);
    const auto expectFrame = [density](const UIImage& frame, const QString& name) {
        EXPECT_TRUE(frame.isSameImage(AppearanceManager::imageNamedAtDisplayDensity(name))) << name.toStdString();
        EXPECT_EQ(frame.size(), QSizeF(66, 66)) << name.toStdString();
        EXPECT_EQ(frame.image().size(), (QSizeF(66, 66) * density).toSize()) << name.toStdString();
    };
    expectFrame(m_button->currentImage(), SuspendButtonManager::imageNamesForMode(SuspendButtonControllerDatasource::Resting).first());

    clock->advance(30500ms); // docked
    ASSERT_TRUE(m_manager->suspendEdgeNow());
    expectFrame(m_button->currentImage(),
                SuspendButtonManager::imageNamesForMode(SuspendButtonControllerDatasource::Docking).last());

    touchDown(); // brings it back
    clock->advance(400ms);
    touchDown();
    touchUp(); // plays the sign-in
    ASSERT_TRUE(m_manager->isAnimating());
    const QStringList tap = SuspendButtonManager::imageNamesForMode(SuspendButtonControllerDatasource::Tap);
    const QList<UIImage>& frames = m_button->imageView()->animationImages();
    ASSERT_EQ(frames.size(), tap.size());
    for (qsizetype i = 0; i < frames.size(); ++i)
        expectFrame(frames[i], tap[i]);
}

TEST_F(SuspendButtonTest, LeftAloneItDocksEveryThirtySeconds)
{
    clock->advance(29900ms);
    EXPECT_FALSE(m_manager->suspendEdgeNow());
    clock->advance(600ms); // the timer, then the 0.3 s slide
    EXPECT_TRUE(m_manager->suspendEdgeNow());
    EXPECT_EQ(m_button->center().x(), 320) << "half the button off the right edge";
    EXPECT_TRUE(m_manager->isDockingTimerActive());
    clock->advance(30s);
    EXPECT_TRUE(m_manager->suspendEdgeNow());
}

TEST_F(SuspendButtonTest, AfterATouchItDocksFiveSecondsAfterTheLastTouchOnly)
{
    clock->advance(30500ms);
    ASSERT_TRUE(m_manager->suspendEdgeNow());

    touchDown(); // brings it back
    EXPECT_FALSE(m_manager->isDockingTimerActive()) << "the 30 s repetition is gone";
    clock->advance(400ms); // the 0.3 s slide back
    EXPECT_FALSE(m_manager->suspendEdgeNow());
    EXPECT_EQ(m_button->center().x(), restingCenterX());

    clock->advance(3s);
    touchDown(); // another touch 3.3 s after the first starts the 5 s again
    clock->advance(4900ms);
    EXPECT_FALSE(m_manager->suspendEdgeNow());
    clock->advance(600ms);
    EXPECT_TRUE(m_manager->suspendEdgeNow());
    clock->advance(60s);
    EXPECT_TRUE(m_manager->suspendEdgeNow());
    EXPECT_FALSE(m_manager->isDockingTimerActive());
}

TEST_F(SuspendButtonTest, ATapOnTheDockedButtonOnlyBringsItBackTheNextPlaysTheSignIn)
{
    clock->advance(30500ms);
    touchDown();
    touchUp(); // the tap on the docked button
    EXPECT_FALSE(m_manager->isAnimating());
    EXPECT_TRUE(m_button->isEnabled());

    clock->advance(400ms); // back on screen
    touchDown();
    touchUp();
    EXPECT_TRUE(m_manager->isAnimating());
    EXPECT_FALSE(m_button->isEnabled()) << "no second tap while the animation runs";
    clock->advance(1400ms);
    EXPECT_FALSE(m_button->isHidden());
    clock->advance(200ms); // 1.5 s after the tap
    EXPECT_FALSE(m_manager->isAnimating());
    EXPECT_TRUE(m_button->isEnabled());
    EXPECT_TRUE(m_button->isHidden());
}

TEST_F(SuspendButtonTest, TheStylesShowTheButtonOrNone)
{
    m_manager->setSuspendButtonStyle(SuspendButtonManager::kNoButtonStyle);
    EXPECT_TRUE(m_button->isHidden());
    m_manager->setSuspendButtonStyle(SuspendButtonManager::kSignInStyle);
    EXPECT_FALSE(m_button->isHidden());
    EXPECT_EQ(m_manager->getFloatButton(), m_button.data()) << "one button";
}

TEST_F(SuspendButtonTest, AButtonAskedForOverAPushedScreenWaitsHiddenForATabRoot)
{
    m_manager->setIsBottomViewController(false);
    m_manager->setSuspendButtonStyle(SuspendButtonManager::kSignInStyle);
    EXPECT_TRUE(m_button->isHidden()) << "over a pushed screen";
    m_manager->setIsBottomViewController(true);
    m_manager->setSuspendButtonStyle(SuspendButtonManager::kSignInStyle);
    EXPECT_FALSE(m_button->isHidden()) << "over a tab root";
}

TEST_F(SuspendButtonTest, LogoutRemovesTheButtonAndStopsDocking)
{
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("nf_before_logout"));
    EXPECT_FALSE(m_button) << "gone";
    EXPECT_FALSE(m_manager->isBtnFloatExist());
    EXPECT_FALSE(m_manager->isDockingTimerActive());
    clock->advance(60s);
    EXPECT_FALSE(m_manager->isBtnFloatExist());
}

TEST(SuspendButtonImages, TheModesHaveTheirFramesAndDurations)
{
    struct Case {
        std::int64_t mode;
        qsizetype frames;
        QString first;
        QString last;
        double duration;
    };
    const Case cases[] = {
        {0, 1, QStringLiteral("signIn.png"), QStringLiteral("signIn.png"), 0},
        {1, 18, QStringLiteral("signIn1.png"), QStringLiteral("signIn18.png"), 3.0},
        {2, 8, QStringLiteral("signIn.png"), QStringLiteral("signInHidden8.png"), 0.3},
    };
    for (const Case& row : cases) {
        const QStringList names = SuspendButtonManager::imageNamesForMode(row.mode);
        EXPECT_EQ(names.size(), row.frames) << row.mode;
        EXPECT_EQ(names.first(), row.first) << row.mode;
        EXPECT_EQ(names.last(), row.last) << row.mode;
        EXPECT_EQ(SuspendButtonManager::durationForMode(row.mode), row.duration) << row.mode;
    }
}

} // namespace
