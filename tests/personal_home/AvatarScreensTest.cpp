// The avatar screens on 张磊's databases: the large-avatar and portrait panel opening from a
// point and closing on a tap, and the avatar-setting screen's texts, its way back, the next
// step that only the guide's form offers, its going back once the avatar is set, and its
// uploading mask.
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
#include <QImage>
#include <QPointer>
#include <QScopeGuard>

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
    using YbQXVwPeopleSetAvatarBaseController::avatarRefreshAfterUpload;
    using YbQXVwPeopleSetAvatarBaseController::hideMaskViewForLoad;
    using YbQXVwPeopleSetAvatarBaseController::showMaskViewForLoad;
    using YbQXVwPeopleSetAvatarBaseController::showMaskViewProgress;
    int nextSteps = 0;
};

// The same screen as a step of the first-run guide.
class CountingGuideAvatarScreen : public CountingAvatarScreen {
protected:
    bool leadsIntoGuide() const override { return true; }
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

TEST_F(AvatarScreensTest, TheAvatarScreenShowsItsTextsAndGoesBack)
{
    auto* screen = new CountingAvatarScreen;
    push(screen);
    EXPECT_EQ(screen->titleLabel()->text(), u"设置头像"_s);
    EXPECT_EQ(screen->cameraButton()->titleForState(UIControlStateFlag::Normal), u"拍照"_s);
    EXPECT_EQ(screen->albumButton()->titleForState(UIControlStateFlag::Normal), u"从相册选择"_s);
    EXPECT_FALSE(screen->tipLabel()->text().isEmpty());
    ASSERT_TRUE(screen->peopleAvatarMgr());
    uikittest::tapView(screen->backButton());
    settle();
    EXPECT_EQ(topScreen(), host);
}

// Outside the guide the screen offers no next step, even with the guide's wall installed, and
// goes back once the new avatar has come; the guide's own step offers "下一步" into the wall and
// stays after the upload.
TEST_F(AvatarScreensTest, OnlyTheGuidesAvatarStepLeadsIntoTheWallAndStaysAfterTheUpload)
{
    const auto wall = std::make_shared<GuideWall>();
    GuideAttentionFriendsScreen::install(wall);
    const auto uninstall = qScopeGuard([] { GuideAttentionFriendsScreen::install(nullptr); });
    struct Case {
        const char* name;
        bool guide;
    };
    for (const Case& c : {Case{"from a home page", false}, Case{"the guide's step", true}}) {
        SCOPED_TRACE(c.name);
        wall->made = 0;
        CountingAvatarScreen* screen = c.guide ? new CountingGuideAvatarScreen : new CountingAvatarScreen;
        push(screen);
        ASSERT_EQ(screen->nextButton() != nullptr, c.guide);
        if (c.guide) {
            EXPECT_EQ(screen->nextButton()->titleForState(UIControlStateFlag::Normal), u"下一步"_s);
            uikittest::tapView(screen->nextButton());
        } else {
            screen->onNextAction();
        }
        settle();
        EXPECT_EQ(wall->made, c.guide ? 1 : 0);
        EXPECT_EQ(screen->nextSteps, c.guide ? 1 : 0);
        EXPECT_EQ(topScreen() != screen, c.guide);
        if (c.guide) {
            navigation->popViewControllerAnimated(false);
            settle();
        }

        // A new avatar came: the upload's mask goes, and with it the screen outside the guide.
        screen->showMaskViewForLoad();
        QImage picture(100, 100, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        screen->avatarRefreshAfterUpload(UIImage(picture));
        screen->hideMaskViewForLoad();
        settle();
        EXPECT_EQ(topScreen() == screen, c.guide);
        if (c.guide) {
            navigation->popViewControllerAnimated(false);
            settle();
        }
        EXPECT_EQ(topScreen(), host);
    }
}

// A failed upload hides the mask without a new avatar: the screen stays for another try.
TEST_F(AvatarScreensTest, AFailedUploadLeavesTheAvatarScreenOpen)
{
    auto* screen = new CountingAvatarScreen;
    push(screen);
    screen->showMaskViewForLoad();
    screen->hideMaskViewForLoad();
    settle();
    EXPECT_EQ(topScreen(), screen);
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
