// The drawer container of the community and team homes: opening and closing by code, swipe and
// tap, the callbacks both screens hear and in what order, and the menu's appearances.
#include "square/controller/DrawerContainerViewController.h"

#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"

#include "uikittest/UIKitTestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A screen that writes what it hears into a shared log, prefixed with its name.
class RecordingScreen : public UIViewController, public DrawerContainerChild {
public:
    RecordingScreen(QString name, QStringList& log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }
    void drawerWillOpen() override { note(u"will open"_s); }
    void drawerDidOpen() override { note(u"did open"_s); }
    void drawerWillClose() override { note(u"will close"_s); }
    void drawerDidClose() override { note(u"did close"_s); }
    void viewWillAppear(bool animated) override
    {
        UIViewController::viewWillAppear(animated);
        note(u"appears"_s);
    }
    void viewDidDisappear(bool animated) override
    {
        UIViewController::viewDidDisappear(animated);
        note(u"gone"_s);
    }

private:
    void note(const QString& what) { m_log << m_name + u' ' + what; }

    QString m_name;
    QStringList& m_log;
};

// A centre with a back button of its own, which pops its container.
class BackButtonScreen : public RecordingScreen {
public:
    using RecordingScreen::RecordingScreen;
    void viewDidLoad() override
    {
        RecordingScreen::viewDidLoad();
        button = new UIButton(UIButtonType::Custom, QRectF(0, 20, 44, 44));
        button->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) {
            ++presses;
            drawer()->navigationController()->popViewControllerAnimated(false);
        });
        view()->addSubview(button);
    }
    UIControl* backControl() const override { return button; }

    UIButton* button = nullptr; // owned by the view
    int presses = 0;
};

class DrawerContainerTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        center = new RecordingScreen(u"centre"_s, log);
        menu = new RecordingScreen(u"menu"_s, log);
        container = new DrawerContainerViewController(center, menu);
        auto* navigation = new UINavigationController(container);
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        advance(100ms);
        log.clear();
    }

    bool menuInContainer() const { return menu->isViewLoaded() && menu->view()->superview() == container->view(); }
    double centerX() const { return center->view()->frame().x(); }
    // Runs a slide to its end.
    void settle() { advance(std::chrono::milliseconds(int(DrawerContainerViewController::kSlideSeconds * 1000) + 100)); }

    QStringList log;
    RecordingScreen* center = nullptr;    // owned by the container
    RecordingScreen* menu = nullptr;      // owned by the container
    DrawerContainerViewController* container = nullptr; // owned by the navigation controller
};

TEST_F(DrawerContainerTest, BothScreensHearTheSlidesAndTheMenuAppearsEachTimeItOpens)
{
    EXPECT_EQ(center->drawer(), container);
    EXPECT_EQ(menu->drawer(), container);
    EXPECT_FALSE(menuInContainer());

    container->openRightDrawer(true);
    EXPECT_EQ(log, (QStringList{u"centre will open"_s, u"menu will open"_s, u"menu appears"_s}));
    EXPECT_FALSE(container->isOpen()) << "still sliding";
    settle();
    EXPECT_TRUE(container->isOpen());
    EXPECT_EQ(centerX(), -container->rightDrawerWidth());
    EXPECT_EQ(container->rightDrawerWidth(), container->view()->bounds().width() - DrawerContainerViewController::kCenterStripWidth);
    EXPECT_EQ(menu->view()->frame().right(), container->view()->bounds().right());
    EXPECT_EQ(log.mid(3), (QStringList{u"centre did open"_s, u"menu did open"_s}));

    log.clear();
    container->closeDrawer(true);
    settle();
    EXPECT_TRUE(container->isClosed());
    EXPECT_EQ(centerX(), 0);
    EXPECT_FALSE(menuInContainer());
    EXPECT_EQ(log, (QStringList{u"centre will close"_s, u"menu will close"_s, u"menu gone"_s, u"centre did close"_s,
                                u"menu did close"_s}));

    log.clear();
    container->openRightDrawer(false);
    EXPECT_TRUE(container->isOpen()) << "without animation the slide ends at once";
    EXPECT_EQ(log.count(u"menu appears"_s), 1) << "the menu appears again on each opening";
}

TEST_F(DrawerContainerTest, AskingForTheStateUnderwayChangesNothingAndTheOtherWayTurnsBack)
{
    struct Case {
        const char* what;
        bool firstOpens;
        bool secondOpens;
        bool open;
        QStringList heard; // the centre's callbacks
    };
    for (const Case& c : {Case{"open twice", true, true, true, {u"will open"_s, u"did open"_s}},
                          Case{"open, then close while sliding", true, false, false,
                               {u"will open"_s, u"will close"_s, u"did close"_s}}}) {
        SCOPED_TRACE(c.what);
        container->closeDrawer(false);
        log.clear();
        const auto ask = [&](bool opens) { opens ? container->openRightDrawer(true) : container->closeDrawer(true); };
        ask(c.firstOpens);
        advance(50ms);
        ask(c.secondOpens);
        settle();
        EXPECT_EQ(container->isOpen(), c.open);
        EXPECT_EQ(centerX(), c.open ? -container->rightDrawerWidth() : 0);
        EXPECT_EQ(menuInContainer(), c.open);
        QStringList centre;
        for (const QString& line : log)
            if (line.startsWith(u"centre "_s))
                centre << line.mid(7);
        EXPECT_EQ(centre, c.heard);
    }
    container->closeDrawer(false);
    log.clear();
    container->closeDrawer(true);
    EXPECT_TRUE(log.isEmpty()) << "closing a closed drawer tells nobody";
}

TEST_F(DrawerContainerTest, SwipesOpenAndCloseAndATapOnTheStripCloses)
{
    const double width = container->view()->bounds().width();
    uikittest::drag(QPointF(width - 20, 300), QPointF(width - 200, 300), 4);
    settle();
    ASSERT_TRUE(container->isOpen());
    uikittest::drag(QPointF(20, 300), QPointF(200, 300), 4);
    settle();
    ASSERT_TRUE(container->isClosed());

    container->openRightDrawer(false);
    int menuTaps = 0;
    auto* row = UIButton::buttonWithType(UIButtonType::Custom);
    row->setFrame(QRectF(0, 280, container->rightDrawerWidth(), 40));
    row->addAction(UIControlEvent::TouchUpInside, [&](UIControl*, UIEvent*) { ++menuTaps; });
    menu->view()->addSubview(row);
    uikittest::tap(QPointF(width - 20, 300)); // on the menu's row
    settle();
    EXPECT_TRUE(container->isOpen());
    EXPECT_EQ(menuTaps, 1) << "the menu keeps its taps";
    uikittest::tap(QPointF(20, 300)); // on the centre's strip
    settle();
    EXPECT_TRUE(container->isClosed());
}

TEST_F(DrawerContainerTest, TheBackKeyClosesAnOpenMenuFirstThenLeavesByTheCentresBackButton)
{
    auto* backCenter = new BackButtonScreen(u"team"_s, log);
    auto* pushed = new DrawerContainerViewController(backCenter, new RecordingScreen(u"side"_s, log));
    auto* navigation = dynamic_cast<UINavigationController*>(window->rootViewController());
    ASSERT_TRUE(navigation);
    navigation->pushViewController(pushed, false);
    advance(100ms);
    pushed->openRightDrawer(false);
    ASSERT_TRUE(pushed->isOpen());

    uikittest::pressKey(Qt::Key_Escape);
    settle();
    EXPECT_TRUE(pushed->isClosed()) << "the first press closes the menu";
    EXPECT_EQ(navigation->topViewController(), pushed) << "and only the menu";
    EXPECT_EQ(backCenter->presses, 0);

    uikittest::pressKey(Qt::Key_Escape);
    settle();
    EXPECT_EQ(backCenter->presses, 1) << "the next leaves as the centre's back button does";
    EXPECT_EQ(navigation->topViewController(), container);
}

TEST_F(DrawerContainerTest, WhileClosedTheCentreKeepsItsTaps)
{
    int taps = 0;
    auto* button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(QRectF(0, 200, 120, 60));
    button->addAction(UIControlEvent::TouchUpInside, [&](UIControl*, UIEvent*) { ++taps; });
    center->view()->addSubview(button);
    uikittest::tapView(button);
    advance(100ms);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(container->isClosed());
}

} // namespace
