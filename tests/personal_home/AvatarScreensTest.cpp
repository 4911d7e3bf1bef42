// The avatar screens on 张磊's databases: the large-avatar and portrait panel opening from a
// point and closing on a tap, and the avatar-setting screen's texts, its way back, its next
// action with and without the guide's wall, and its uploading mask.
#include "HomeScreenEnvironment.h"

#include "personal_home/GuideAttentionFriendsScreen.h"
#include "personal_home/controller/YbQXVwPeopleSetAvatarBaseController.h"
#include "personal_home/view/YbQXVwShowAvatarPortrait.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace avatar_screens_test {

class AvatarScreensTest : public HomeScreenEnvironment {};

TEST_F(AvatarScreensTest, ThePanelGrowsFromThePointToTheMiddleAndATapClosesIt)
{
    struct Case {
        int showingType;
        QSizeF size;
        const char* picture;
    };
    const QList<Case> cases{{YbQXVwShowAvatarPortrait::kShowingAvatar, {152, 152}, "avatar_panel.png"},
                            {YbQXVwShowAvatarPortrait::kShowingPortrait, {150, 200}, "portrait_panel.png"},
                            {7, {152, 152}, nullptr}}; // any other type: the large avatar
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showingType);
        QPointer<YbQXVwShowAvatarPortrait> panel = new YbQXVwShowAvatarPortrait(window->bounds(), c.showingType, kZhangLei);
        panel->showFromPoint(QPointF(60, 184));
        EXPECT_EQ(panel->superview(), window.get());
        advance(std::chrono::milliseconds(int(YbQXVwShowAvatarPortrait::kOpenSeconds * 1000) + 50));
        const QRectF picture(panel->pictureView()->convertPointToView(QPointF(), nullptr), panel->pictureView()->bounds().size());
        EXPECT_EQ(picture.size(), c.size);
        EXPECT_EQ(picture.center(), window->bounds().center());
        EXPECT_DOUBLE_EQ(panel->alpha(), 1);
        if (c.picture)
            uikittest::saveGalleryImage(QString::fromLatin1(c.picture));
        uikittest::tap(QPointF(30, 500));
        advance(std::chrono::milliseconds(400));
        QCoreApplication::processEvents();
        EXPECT_TRUE(!panel || !panel->superview()) << "a tap takes the panel away";
    }
}

// Counts the guide's next steps.
class CountingAvatarScreen : public YbQXVwPeopleSetAvatarBaseController {
public:
    void thenNextAction() override { ++nextSteps; }
    using YbQXVwPeopleSetAvatarBaseController::hideMaskViewForLoad;
    using YbQXVwPeopleSetAvatarBaseController::showMaskViewForLoad;
    using YbQXVwPeopleSetAvatarBaseController::showMaskViewProgress;
    int nextSteps = 0;
};

class GuideWall : public GuideAttentionFriendsScreen {
public:
    UIViewController* createGuideAttentionFriends() override
    {
        ++made;
        return new UIViewController;
    }
    int made = 0;
};

TEST_F(AvatarScreensTest, TheAvatarScreenShowsItsTextsAndGoesOnOrBack)
{
    auto* screen = new CountingAvatarScreen;
    push(screen);
    EXPECT_EQ(screen->titleLabel()->text(), u"设置头像"_s);
    EXPECT_EQ(screen->cameraButton()->titleForState(UIControlStateFlag::Normal), u"拍照"_s);
    EXPECT_EQ(screen->albumButton()->titleForState(UIControlStateFlag::Normal), u"从相册选择"_s);
    EXPECT_EQ(screen->nextButton()->titleForState(UIControlStateFlag::Normal), u"下一步"_s);
    EXPECT_FALSE(screen->tipLabel()->text().isEmpty());
    ASSERT_TRUE(screen->peopleAvatarMgr());

    // No guide wall installed: the next action opens nothing and takes no next step.
    uikittest::tapView(screen->nextButton());
    settle();
    EXPECT_EQ(topScreen(), screen);
    EXPECT_EQ(screen->nextSteps, 0);

    const auto wall = std::make_shared<GuideWall>();
    GuideAttentionFriendsScreen::install(wall);
    uikittest::tapView(screen->nextButton());
    settle();
    EXPECT_EQ(wall->made, 1);
    EXPECT_NE(topScreen(), screen);
    EXPECT_EQ(screen->nextSteps, 1);
    navigation->popViewControllerAnimated(false);
    settle();
    GuideAttentionFriendsScreen::install(nullptr);

    uikittest::tapView(screen->backButton());
    settle();
    EXPECT_EQ(topScreen(), host);
}

TEST_F(AvatarScreensTest, TheUploadingMaskShowsTheShareSentAndGoesAway)
{
    auto* screen = new CountingAvatarScreen;
    push(screen);
    screen->showMaskViewForLoad();
    screen->showMaskViewForLoad(); // a second mask is never stacked
    ASSERT_TRUE(screen->maskViewLoad());
    EXPECT_EQ(uikittest::subviewsOfType<HUDPanelView>(screen->view()).size(), 1);
    EXPECT_EQ(screen->maskViewLoad()->labelText(), u"正在上传…"_s);
    screen->showMaskViewProgress(0.374);
    EXPECT_EQ(screen->maskViewLoad()->detailsLabelText(), u"37%"_s);
    advance(std::chrono::milliseconds(400));
    uikittest::saveGalleryImage(u"avatar_upload_mask.png"_s);
    screen->hideMaskViewForLoad();
    EXPECT_FALSE(screen->maskViewLoad());
    advance(std::chrono::milliseconds(400));
    QCoreApplication::processEvents();
    EXPECT_TRUE(uikittest::subviewsOfType<HUDPanelView>(screen->view()).isEmpty());
}

} // namespace avatar_screens_test
