// The falling images on the virtual clock: fifty over five seconds and none ten seconds later,
// a shower without names, a stop in the middle, and a restart.
#include "backpack/core/ImagesFalling.h"

#include "UIKitTestSupport.h"

#include "uikit/UIImageView.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

class ImagesFallingTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        falling.setSuperView(window.get());
        falling.setImageNames({u"falling_flower1.png"_s, u"falling_flower2.png"_s, u"falling_flower3.png"_s});
    }

    qsizetype imagesInWindow()
    {
        // Landed images leave on the main queue's next turn.
        QCoreApplication::processEvents();
        return uikittest::subviewsOfType<UIImageView>(window.get()).size();
    }

    ImagesFalling falling;
};

TEST_F(ImagesFallingTest, AShowerDropsFiftyImagesOverFiveSecondsThatAllLandWithinTenMore)
{
    falling.startFalling();
    advance(2500ms);
    EXPECT_EQ(imagesInWindow(), 25) << "one image every 0.1 s";
    advance(2500ms);
    EXPECT_EQ(imagesInWindow(), 50) << "none lands before 5.05 s";
    advance(200ms);
    EXPECT_EQ(falling.count(), 0) << "the 51st tick ends the shower";
    const qsizetype afterShower = imagesInWindow();
    EXPECT_LE(afterShower, 50);
    advance(1000ms);
    EXPECT_LE(imagesInWindow(), afterShower) << "nothing is added once the shower ended";
    advance(9s);
    EXPECT_EQ(imagesInWindow(), 0) << "the last image has landed 10 s after it dropped";
    EXPECT_FALSE(falling.isFalling());
}

TEST_F(ImagesFallingTest, WithoutNamesTheShowerTicksFiftyOneTimesAndAddsNothing)
{
    falling.setImageNames({});
    falling.startFalling();
    advance(5000ms);
    EXPECT_EQ(falling.count(), 50);
    EXPECT_TRUE(falling.isFalling());
    advance(100ms);
    EXPECT_EQ(falling.count(), 0);
    EXPECT_FALSE(falling.isFalling());
    EXPECT_EQ(imagesInWindow(), 0);
}

TEST_F(ImagesFallingTest, AStopTakesAwayEveryImageAndARestartBeginsAgain)
{
    falling.startFalling();
    advance(2000ms);
    ASSERT_EQ(imagesInWindow(), 20);
    falling.stopFalling();
    EXPECT_EQ(imagesInWindow(), 0);
    EXPECT_EQ(falling.count(), 0);
    advance(1000ms);
    EXPECT_EQ(imagesInWindow(), 0) << "no tick after the stop";

    falling.startFalling();
    advance(1000ms);
    EXPECT_EQ(imagesInWindow(), 10);
    falling.startFalling();
    EXPECT_EQ(imagesInWindow(), 0) << "a restart cancels the images in flight";
    advance(5100ms);
    EXPECT_EQ(imagesInWindow(), 50);
    EXPECT_EQ(falling.imagesInFlight(), 50u);
}

} // namespace
