// The guide's road against the stand-in backend: the start page's preparation and layout, the
// avatar step's three states and its end without suggestions, and the finish chain that closes
// every guide screen, top first, before the login's block runs.
#include "GuideBackendTest.h"

#include "register/guide/GuidingDataSingleton.h"
#include "register/guide/controller/QNJoiningStartViewController.h"
#include "register/guide/controller/QNStepOneSettingImageViewController.h"
#include "register/guide/controller/QNStepTwoFriendAttentionViewController.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/photo/YbQXVwImageCropViewController.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonDocument>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString kSetInfo = u"/api/guide/setinfo"_s;
const QString kAvatarUpload = u"/face/upload"_s;

class GuideStepsTest : public GuideBackendTest {
protected:
    // The avatar step presented over the first screen, with a block that records its end.
    QNStepOneSettingImageViewController* presentAvatarStep()
    {
        auto* step = ZqBaseViewController::create<QNStepOneSettingImageViewController>([this](UIViewController* screen) {
            endedBy = screen;
        });
        auto* wrapper = new UINavigationController(step);
        wrapper->setNavigationBarHidden(true);
        navigation->topViewController()->presentViewController(wrapper, false);
        advance(100ms);
        return step;
    }
    // A crop accepted on the crop screen: the step shows it once its fades ran.
    void acceptCrop(QNStepOneSettingImageViewController* step, const QColor& color)
    {
        QImage photo(800, 600, QImage::Format_RGB32);
        photo.fill(color);
        QImage square(640, 640, QImage::Format_RGB32);
        square.fill(color);
        step->peopleSetAvatarMrg()->imageCropController(
            nullptr, {{kUIImagePickerControllerOriginalImage, QVariant::fromValue(UIImage(photo))},
                      {kUIImagePickerControllerEditedImage, QVariant::fromValue(UIImage(square))}});
        advance(700ms);
    }
    QNStepTwoFriendAttentionViewController* presentedFollowStep(UIViewController* from)
    {
        auto* wrapper = dynamic_cast<UINavigationController*>(from->presentedViewController());
        return wrapper ? dynamic_cast<QNStepTwoFriendAttentionViewController*>(wrapper->topViewController()) : nullptr;
    }
    void loadSuggestions()
    {
        GuidingDataSingleton& shared = GuidingDataSingleton::shareGuidingSingleton();
        shared.setInfoDataArr({QNSchoolMatesModel::initWithType(1, u"许晴"_s, quint64(100033))});
        shared.setInfoModel(QNSchoolMatesInfoModel::initWithAreacode(u"350203"_s, u"35020001"_s, 1, 0));
        shared.setLoadDataSuccess(true);
    }

    UIViewController* endedBy = nullptr;
};

TEST_F(GuideStepsTest, AvatarStepNextFollowsItsState)
{
    QNStepOneSettingImageViewController* step = presentAvatarStep();
    EXPECT_FALSE(step->isSuccessSettingImg());
    EXPECT_FALSE(step->isSuccessUpload());

    // No avatar, the suggestions loaded already: the follow step at once, without a request.
    loadSuggestions();
    uikittest::tapView(step->topRightButton());
    ASSERT_TRUE(waitFor([&] { return presentedFollowStep(step) != nullptr; }));
    EXPECT_TRUE(requestsTo(kSetInfo).isEmpty());
    EXPECT_TRUE(waitFor([&] { return requestsTo(kInitWizard).size() == 1; }));
    step->dismissViewControllerAnimated(false);
    advance(100ms);

    // An avatar shown: "下一步" uploads it, then hands over.
    acceptCrop(step, Qt::darkCyan);
    EXPECT_TRUE(step->isSuccessSettingImg());
    EXPECT_FALSE(step->isSuccessUpload());
    EXPECT_FALSE(step->portraitImgView()->image().isNull());
    uikittest::saveGalleryImage(u"guide_avatar_step_cropped.png"_s);
    uikittest::tapView(step->topRightButton());
    ASSERT_TRUE(waitFor([&] { return step->isSuccessUpload() && presentedFollowStep(step); }));
    EXPECT_EQ(requestsTo(kAvatarUpload).size(), 1);
    step->dismissViewControllerAnimated(false);
    advance(100ms);

    // Uploaded: straight on, nothing sent again.
    uikittest::tapView(step->topRightButton());
    ASSERT_TRUE(waitFor([&] { return presentedFollowStep(step) != nullptr; }));
    EXPECT_EQ(requestsTo(kAvatarUpload).size(), 1);
    step->dismissViewControllerAnimated(false);
    advance(100ms);

    // A second crop shows a new avatar, which "下一步" uploads again.
    acceptCrop(step, Qt::darkMagenta);
    EXPECT_FALSE(step->isSuccessUpload());
    uikittest::tapView(step->topRightButton());
    ASSERT_TRUE(waitFor([&] { return step->isSuccessUpload(); }));
    EXPECT_EQ(requestsTo(kAvatarUpload).size(), 2);
    EXPECT_EQ(endedBy, nullptr); // the follow step ends the guide, not this one
}

TEST_F(GuideStepsTest, WithoutSuggestionsTheAvatarStepEndsTheGuideAndReportsIt)
{
    QNStepOneSettingImageViewController* step = presentAvatarStep();
    script(kSetInfo, 200, suggestions({qint64(kZhangLei)}, 0, 0)); // only the student herself
    uikittest::tapView(step->topRightButton());
    ASSERT_TRUE(waitFor([&] { return endedBy == step; }));
    EXPECT_FALSE(presentedFollowStep(step));
    EXPECT_FALSE(GuidingDataSingleton::shareGuidingSingleton().loadDataSuccess());
    EXPECT_TRUE(waitFor([&] { return requestsTo(kInitWizard).size() == 1; }));
    const QJsonObject asked = QJsonDocument::fromJson(requestsTo(kSetInfo).first().body()).object();
    EXPECT_FALSE(asked.contains(u"areacode"_s));

    // The overlay is made once and shown again for the next request.
    HUDPanelView* overlay = step->maskView();
    ASSERT_TRUE(overlay);
    script(kSetInfo, 500, QJsonObject{});
    step->requestUrlForGuidingInfo();
    EXPECT_EQ(step->maskView(), overlay);
    EXPECT_TRUE(waitFor([&] { return requestsTo(kInitWizard).size() == 2; })); // a failure ends it too
}

TEST_F(GuideStepsTest, StartPageSendsNoCodesTheStudentLacks)
{
    script(u"/api/class/studentinfo"_s, 200, QJsonObject{{u"wizard"_s, false}});
    script(kSetInfo, 200, suggestions({100002, 100003}, 1, 1));
    auto* start = ZqBaseViewController::create<QNJoiningStartViewController>();
    navigation->pushViewController(start, false);
    ASSERT_TRUE(waitFor([&] { return GuidingDataSingleton::shareGuidingSingleton().loadDataSuccess(); }));
    const auto asked = requestsTo(kSetInfo);
    ASSERT_EQ(asked.size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(asked.first().body()).object();
    EXPECT_FALSE(body.contains(u"areacode"_s));
    EXPECT_FALSE(body.contains(u"highschoolcode"_s));
    EXPECT_EQ(body.value(u"showcount"_s).toInt(), 1);
    EXPECT_EQ(GuidingDataSingleton::shareGuidingSingleton().infoDataArr().size(), 2);
    EXPECT_EQ(requestsTo(u"/api/guide/getpic"_s).size(), 1);
    start->centreGreetingLine(); // as the name's lookup does when it ends (the id stands for the name)
    uikittest::saveGalleryImage(u"guide_start_page.png"_s);
}

TEST_F(GuideStepsTest, GreetingIsOneCentredLineForAnyName)
{
    auto* start = ZqBaseViewController::create<QNJoiningStartViewController>();
    navigation->pushViewController(start, false);
    advance(100ms);
    for (const QString& name : {QString(), u"欧阳娜娜娜娜娜娜"_s}) {
        start->nameLabel()->setText(name);
        start->centreGreetingLine();
        const QRectF shown = start->nameLabel()->frame();
        const QRectF greeting = start->greetingLabel()->frame();
        EXPECT_DOUBLE_EQ(greeting.x(), shown.right());
        EXPECT_NEAR((shown.left() + greeting.right()) / 2, 160, 0.01) << name.toStdString();
        EXPECT_FALSE(start->greetingLabel()->isHidden());
    }
}

TEST_F(GuideStepsTest, StartButtonSitsTwentyPointsHigherOnTheShortScreen)
{
    const auto buttonTop = [](double screenHeight) {
        const double tall = gScreenHeight;
        gScreenHeight = screenHeight;
        auto* start = ZqBaseViewController::create<QNJoiningStartViewController>();
        (void)start->view();
        const qreal top = start->startButton()->frame().y();
        delete start;
        gScreenHeight = tall;
        return top;
    };
    EXPECT_DOUBLE_EQ(buttonTop(568) - buttonTop(480), 20);
}

TEST_F(GuideStepsTest, FinishChainClosesEveryGuideScreenTopFirst)
{
    loadSuggestions();
    UIViewController* finishedWith = nullptr;
    bool stepsGoneAtFinish = false;
    QNJoiningStartViewController* start = nullptr;
    start = static_cast<QNJoiningStartViewController*>(guide.createGuidingViewControllerWithFinishGuide(
        [&](UIViewController* screen) {
            finishedWith = screen;
            stepsGoneAtFinish = start->presentedViewController() == nullptr;
        }));
    auto* wrapper = new UINavigationController(start);
    wrapper->setNavigationBarHidden(true);
    navigation->topViewController()->presentViewController(wrapper, false);
    advance(100ms);

    uikittest::tapView(start->startButton());
    QNStepOneSettingImageViewController* avatarStep = nullptr;
    ASSERT_TRUE(waitFor([&] {
        auto* shown = dynamic_cast<UINavigationController*>(start->presentedViewController());
        avatarStep = shown ? dynamic_cast<QNStepOneSettingImageViewController*>(shown->topViewController()) : nullptr;
        return avatarStep && uikittest::takesTouches(avatarStep->topRightButton());
    }));
    uikittest::tapView(avatarStep->topRightButton());
    QNStepTwoFriendAttentionViewController* followStep = nullptr;
    ASSERT_TRUE(waitFor([&] {
        followStep = presentedFollowStep(avatarStep);
        return followStep && uikittest::takesTouches(followStep->topRightButton());
    }));
    uikittest::tapView(followStep->topRightButton()); // nobody chosen: the guide ends at once
    ASSERT_TRUE(waitFor([&] { return finishedWith != nullptr; }));
    EXPECT_EQ(finishedWith, start);
    EXPECT_TRUE(stepsGoneAtFinish);
}

} // namespace
