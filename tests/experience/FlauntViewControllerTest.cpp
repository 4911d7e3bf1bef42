// The show-off card over a host screen, as a finger uses it: its layout with and without
// classmates, the level's size by its digits, at most four classmates shown, a classmate's home
// page, the microblog editor given the picture of the cut rectangle, the close button, and the
// flowers gone after their flight. The task home's picture of a rectangle is cut at scale 2.
#include "experience/controller/FlauntViewController.h"
#include "experience/controller/TaskViewController.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "weibo/core/WeiboShareEditor.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "testsupport/FakeServices.h"
#include "testsupport/VirtualClockTest.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "platform/Bundle.h"
#include "platform/Reachability.h"

#include "RecordingFaces.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class RecordingHomePages final : public PersonalHomeInterfaceInstance {
public:
    UIViewController* createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString& name) override
    {
        asked.append(uid);
        names.append(name);
        return new points_test::MadeScreen(u"home"_s);
    }
    QList<std::uint64_t> asked;
    QStringList names;
};

class RecordingEditors final : public BaseInterface, public WeiboShareEditor {
public:
    UIViewController* createWeiBoEditorWithShareImage(const UIImage& image, const UIImage& bigImg) override
    {
        images.append(image.image());
        bigImages.append(bigImg.image());
        return new points_test::MadeScreen(u"editor"_s);
    }
    QList<QImage> images;
    QList<QImage> bigImages;
};

std::shared_ptr<FlauntInfo> flauntInfo(qint64 level, int classmates)
{
    auto info = std::make_shared<FlauntInfo>();
    info->level = level;
    info->summary = u"今天完成了全部任务，继续保持！"_s;
    info->range = 87;
    for (int i = 0; i < classmates; ++i) {
        auto classmate = std::make_shared<ClassMate>();
        classmate->uid = 100002 + quint64(i);
        classmate->name = u"同学%1"_s.arg(i + 1);
        info->ranges.push_back(classmate);
    }
    return info;
}

class FlauntViewControllerTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR)); // the flags skip the image cache
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kPersonalHomeInterface, [this] { return homes; });
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kWeiboInterface, [this] { return editors; });
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        host = new UIViewController;
        host->view()->setBackgroundColor(QColor(0xf2, 0xf2, 0xf2));
        navigation = new UINavigationController(host);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        window->layoutIfNeeded();
    }

    void TearDown() override
    {
        window.reset();
        QCoreApplication::processEvents();
        VirtualClockTest::TearDown();
    }

    // The card over the host as the task home lays it; the picture maker records its rectangles.
    FlauntViewController* cover(std::shared_ptr<FlauntInfo> info)
    {
        auto* card = ZqBaseViewController::create<FlauntViewController>();
        card->setFlauntInfo(std::move(info));
        card->setCutScreenBlock([this](const QRectF& rect) {
            cuts.append(rect);
            QImage picture((rect.size() * 2).toSize(), QImage::Format_RGB32);
            picture.fill(Qt::darkRed);
            return UIImage(picture, 2);
        });
        host->addChildViewController(card);
        card->view()->setFrame(host->view()->bounds());
        host->view()->addSubview(card->view());
        card->didMoveToParentViewController(host);
        card->view()->layoutIfNeeded();
        return card;
    }

    static UILabel* nameOf(FlauntViewController* card, int slot)
    {
        return dynamic_cast<UILabel*>(card->avatarArray().at(slot)->viewWithTag(FlauntViewController::kNameTag + slot));
    }

    testsupport::FakeServices services;
    std::shared_ptr<RecordingHomePages> homes = std::make_shared<RecordingHomePages>();
    std::shared_ptr<RecordingEditors> editors = std::make_shared<RecordingEditors>();
    std::unique_ptr<UIWindow> window;
    UIViewController* host = nullptr;             // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
    QList<QRectF> cuts;
};

} // namespace

TEST_F(FlauntViewControllerTest, WithoutClassmatesTheCardIsLowerAndShorterAndHasNoStrip)
{
    const struct {
        int classmates;
        QRectF card;
        double strip;
        bool exceedLine;
    } cases[] = {
        {3, QRectF(22, 160, 276, 243), 104, true},
        {0, QRectF(22, 212, 276, 139), 0, false},
    };
    for (const auto& c : cases) {
        FlauntViewController* card = cover(flauntInfo(7, c.classmates));
        EXPECT_EQ(card->cardView()->frame(), c.card) << c.classmates;
        EXPECT_EQ(card->avatarBgView()->frame().height(), c.strip) << c.classmates;
        EXPECT_EQ(card->avatarBgView()->frame().top(), card->tipLabel()->frame().bottom());
        EXPECT_EQ(card->sendToFriendButton()->frame().top(), card->avatarBgView()->frame().bottom() + 14) << c.classmates;
        EXPECT_EQ(card->sendToWeiboButton()->frame().top(), card->sendToFriendButton()->frame().top());
        EXPECT_EQ(card->exceedLabel() != nullptr, c.exceedLine) << c.classmates;
        EXPECT_EQ(card->avatarArray().size(), c.exceedLine ? FlauntViewController::kClassmateSlots : 0);
        EXPECT_EQ(card->cutRect(), QRectF(0, c.card.top() - 105, 320, c.card.height() + 110)) << c.classmates;
        if (c.exceedLine)
            EXPECT_EQ(card->exceedLabel()->text(), u"已超过全校87%的同学"_s);
        EXPECT_EQ(card->tipLabel()->text(), u"今天完成了全部任务，继续保持！"_s);
        if (c.classmates == 3)
            uikittest::saveGalleryImage(u"experience_flaunt_card.png"_s);
        card->closeSelf();
        EXPECT_TRUE(host->childViewControllers().isEmpty());
    }
}

TEST_F(FlauntViewControllerTest, TheLevelIsSizedByItsDigitsAndAtMostFourClassmatesShow)
{
    const struct {
        qint64 level;
        int size;
    } levels[] = {{7, 14}, {42, 12}, {120, 10}, {-3, 10}};
    for (const auto& c : levels) {
        FlauntViewController* card = cover(flauntInfo(c.level, 1));
        EXPECT_EQ(card->degreeLabel()->text(), QString::number(c.level));
        EXPECT_EQ(card->degreeLabel()->font().pixelSize(), c.size) << c.level;
        card->closeSelf();
    }

    const struct {
        int classmates;
        int shown;
    } strips[] = {{5, 4}, {2, 2}};
    for (const auto& c : strips) {
        FlauntViewController* card = cover(flauntInfo(3, c.classmates));
        for (int slot = 0; slot < FlauntViewController::kClassmateSlots; ++slot) {
            const bool shown = slot < c.shown;
            EXPECT_EQ(card->avatarArray().at(slot)->alpha(), shown ? 1.0 : 0.0) << c.classmates << " slot " << slot;
            EXPECT_EQ(uikittest::takesTouches(card->avatarArray().at(slot)), shown) << c.classmates << " slot " << slot;
            EXPECT_EQ(nameOf(card, slot)->text(), shown ? u"同学%1"_s.arg(slot + 1) : QString());
        }
        card->closeSelf();
    }
}

TEST_F(FlauntViewControllerTest, AClassmateOpensTheirHomePageOverTheCard)
{
    FlauntViewController* card = cover(flauntInfo(3, 2));
    UIView* avatar = card->avatarArray().at(1)->viewWithTag(FlauntViewController::kAvatarTag + 1);
    ASSERT_TRUE(dynamic_cast<CircleAvatarView*>(avatar));
    uikittest::tapView(avatar);
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->viewControllers().size() == 2; }));
    EXPECT_EQ(homes->asked, QList<std::uint64_t>{100003});
    EXPECT_EQ(homes->names, QStringList{QString()});
    EXPECT_EQ(host->childViewControllers().size(), 1) << "the card stays";
}

TEST_F(FlauntViewControllerTest, TheMicroblogButtonGivesTheEditorThePictureAndClosesTheCard)
{
    FlauntViewController* card = cover(flauntInfo(3, 2));
    const QRectF cut = card->cutRect();
    uikittest::tapView(card->sendToWeiboButton());
    ASSERT_EQ(cuts, QList<QRectF>{cut});
    ASSERT_EQ(editors->images.size(), 1);
    EXPECT_EQ(editors->images.first().size(), (cut.size() * 2).toSize());
    EXPECT_EQ(editors->bigImages.first(), editors->images.first()) << "the picture as both arguments";
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->viewControllers().size() == 2; }));
    EXPECT_EQ(dynamic_cast<points_test::MadeScreen*>(navigation->topViewController())->maker, u"editor"_s);
    EXPECT_TRUE(host->childViewControllers().isEmpty()) << "the card closed";
}

TEST_F(FlauntViewControllerTest, TheCloseButtonTakesTheCardAwayAndTheFlowersGoAfterTheirFlight)
{
    FlauntViewController* card = cover(flauntInfo(3, 0));
    ASSERT_EQ(card->flowers().size(), 2);
    for (UIImageView* flower : card->flowers())
        EXPECT_FALSE(uikittest::takesTouches(flower));
    const QPointer<FlauntViewController> alive(card);
    using namespace std::chrono_literals;
    // The flight's legs hand over through the event loop: move the clock in frames.
    const auto fly = [&](std::chrono::milliseconds flight) {
        for (std::chrono::milliseconds t(0); t < flight; t += 50ms) {
            clock->advance(50ms);
            QCoreApplication::processEvents();
        }
    };
    fly(4900ms);
    EXPECT_EQ(card->flowers().size(), 2) << "still flying";
    fly(300ms);
    EXPECT_TRUE(card->flowers().isEmpty()) << "both flowers left the screen's views";
    uikittest::tapView(card->closeButton());
    EXPECT_TRUE(host->childViewControllers().isEmpty());
    EXPECT_TRUE(testsupport::waitUntil([&] { return !alive; })) << "the card is released";
    EXPECT_TRUE(cuts.isEmpty()) << "closing takes no picture";
}

TEST(TaskViewControllerPictureTest, TheRectangleIsCutAtTheScreensScale)
{
    testsupport::FakeServices services;
    services.reachability->setStatus(platform::NetworkStatus::NotReachable); // the list is not asked
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    UIWindow window;
    window.makeKeyAndVisible();
    auto* screen = ZqBaseViewController::create<TaskViewController>();
    auto* navigation = new UINavigationController(screen);
    navigation->setNavigationBarHidden(true);
    window.setRootViewController(navigation);
    window.layoutIfNeeded();

    auto* marker = new UIView(QRectF(40, 300, 10, 10));
    marker->setBackgroundColor(Qt::magenta);
    screen->view()->addSubview(marker);
    const UIImage picture = screen->getImagewithRect(QRectF(20, 290, 100, 50));
    EXPECT_EQ(picture.image().size(), QSize(200, 100));
    EXPECT_EQ(picture.scale(), 2);
    EXPECT_EQ(picture.image().pixelColor(45, 25), QColor(Qt::magenta)) << "the marker at (40, 300) lands at (20, 10) points";
    EXPECT_NE(picture.image().pixelColor(10, 10), QColor(Qt::magenta));
    EXPECT_FALSE(picture.image().hasAlphaChannel()) << "an opaque picture";
}
