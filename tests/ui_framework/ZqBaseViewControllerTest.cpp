// The screen spine: build order, the decorator chain and what the base does not pass on, the
// header's geometry and the left header button closing a screen.
#include "UiFrameworkTest.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/TovaneNavigationHeader.h"
#include "ui_framework/view/ZqBaseNavigationHeader.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include <QStringList>

namespace {

using uiframeworktest::UiFrameworkTest;

class LoggingDecorator : public ZqBaseControllerDecorator {
public:
    LoggingDecorator(QString name, QStringList& log, UIViewController* controller,
                     std::unique_ptr<ZqBaseControllerDecorator> next = {})
        : ZqBaseControllerDecorator(controller, std::move(next)), m_name(std::move(name)), m_log(log)
    {
    }
    // The screen's grey comes after the decorators' viewDidLoad and before its service data:
    // a note says when either sees the other state.
    void viewDidLoad() override { note(isGrey() ? u"viewDidLoad on grey" : u"viewDidLoad"); ZqBaseControllerDecorator::viewDidLoad(); }
    void viewWillAppear(bool a) override { note(u"viewWillAppear"); ZqBaseControllerDecorator::viewWillAppear(a); }
    void viewDidAppear(bool a) override { note(u"viewDidAppear"); ZqBaseControllerDecorator::viewDidAppear(a); }
    void viewWillDisappear(bool a) override { note(u"viewWillDisappear"); ZqBaseControllerDecorator::viewWillDisappear(a); }
    void viewDidDisappear(bool a) override { note(u"viewDidDisappear"); ZqBaseControllerDecorator::viewDidDisappear(a); }
    void didReceiveMemoryWarning() override { note(u"memoryWarning"); ZqBaseControllerDecorator::didReceiveMemoryWarning(); }
    void initData() override { note(u"initData"); ZqBaseControllerDecorator::initData(); }
    void initContentView() override { note(u"initContentView"); ZqBaseControllerDecorator::initContentView(); }
    void initNavigationHeader() override { note(u"initNavigationHeader"); ZqBaseControllerDecorator::initNavigationHeader(); }
    void initServiceData() override
    {
        note(isGrey() ? u"initServiceData" : u"initServiceData before grey");
        ZqBaseControllerDecorator::initServiceData();
    }
    void scrollViewDidScroll(UIScrollView* s) override { note(u"scrollViewDidScroll"); ZqBaseControllerDecorator::scrollViewDidScroll(s); }
    void scrollViewDidEndDragging(UIScrollView* s, bool d) override
    {
        note(d ? u"scrollViewDidEndDragging decelerate" : u"scrollViewDidEndDragging");
        ZqBaseControllerDecorator::scrollViewDidEndDragging(s, d);
    }
    void leftHeaderButtonClick(UIButton* b) override { note(u"leftHeaderButtonClick"); ZqBaseControllerDecorator::leftHeaderButtonClick(b); }
    void rightHeaderButtonClick(UIButton* b) override { note(u"rightHeaderButtonClick"); ZqBaseControllerDecorator::rightHeaderButtonClick(b); }

private:
    void note(QStringView event) { m_log << m_name + u' ' + event; }
    bool isGrey() const { return controller() && controller()->view()->backgroundColor() == QColor(236, 236, 236); }
    QString m_name;
    QStringList& m_log;
};

class LoggingScreen : public ZqBaseViewController {
public:
    explicit LoggingScreen(QStringList& log) : m_log(log) {}
    void initData() override { m_log << QStringLiteral("screen initData"); ZqBaseViewController::initData(); }
    void initContentView() override { m_log << QStringLiteral("screen initContentView"); ZqBaseViewController::initContentView(); }
    void initNavigationHeader() override
    {
        m_log << QStringLiteral("screen initNavigationHeader");
        ZqBaseViewController::initNavigationHeader();
        navigationHeader()->setupTitle(QStringLiteral("标题"));
        navigationHeader()->setupLeftButtonWithDefaultImage();
    }
    void initServiceData() override { m_log << QStringLiteral("screen initServiceData"); ZqBaseViewController::initServiceData(); }
    void removeObjectsBeforeClose() override { m_log << QStringLiteral("screen removeObjectsBeforeClose"); }

private:
    QStringList& m_log;
};

class ZqBaseViewControllerTest : public UiFrameworkTest {
protected:
    // A screen with a chain of two decorators, "head" then "tail".
    LoggingScreen* assembleScreen()
    {
        auto* screen = ZqBaseViewController::create<LoggingScreen>(log);
        auto tail = std::make_unique<LoggingDecorator>(QStringLiteral("tail"), log, screen);
        screen->setDecoratorController(
            std::make_unique<LoggingDecorator>(QStringLiteral("head"), log, screen, std::move(tail)));
        return screen;
    }
    QStringList log;
};

TEST_F(ZqBaseViewControllerTest, BuildsInTheFixedOrderAndEachEventReachesTheTailOnce)
{
    LoggingScreen* screen = assembleScreen();
    // initData ran inside create(), before any decorator was attached.
    EXPECT_EQ(log, QStringList{QStringLiteral("screen initData")});
    log.clear();

    window->setRootViewController(screen);
    const QStringList expected{
        QStringLiteral("screen initContentView"), QStringLiteral("head initContentView"), QStringLiteral("tail initContentView"),
        QStringLiteral("screen initNavigationHeader"), QStringLiteral("head initNavigationHeader"),
        QStringLiteral("tail initNavigationHeader"), QStringLiteral("head viewDidLoad"), QStringLiteral("tail viewDidLoad"),
        QStringLiteral("screen initServiceData"), QStringLiteral("head initServiceData"), QStringLiteral("tail initServiceData"),
        QStringLiteral("head viewDidAppear"), QStringLiteral("tail viewDidAppear")};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(screen->view()->backgroundColor(), QColor(236, 236, 236));
}

TEST_F(ZqBaseViewControllerTest, PassesScrollAndDisappearanceButNotWillAppearMemoryOrHeaderButtons)
{
    LoggingScreen* screen = assembleScreen();
    window->setRootViewController(screen);
    log.clear();

    UIScrollView scroll;
    screen->scrollViewDidScroll(&scroll);
    screen->scrollViewDidEndDragging(&scroll, true);
    screen->viewWillAppear(false);
    screen->didReceiveMemoryWarning();
    screen->rightHeaderButtonClick(nullptr);
    const QStringList expected{QStringLiteral("head scrollViewDidScroll"), QStringLiteral("tail scrollViewDidScroll"),
                               QStringLiteral("head scrollViewDidEndDragging decelerate"),
                               QStringLiteral("tail scrollViewDidEndDragging decelerate")};
    EXPECT_EQ(log, expected);

    log.clear();
    window->setRootViewController(nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("tail viewWillDisappear")));
    EXPECT_TRUE(log.contains(QStringLiteral("tail viewDidDisappear")));
}

TEST_F(ZqBaseViewControllerTest, AScreenWithoutDecoratorsOrHeaderWorksAndShowsNoHeader)
{
    auto* screen = ZqBaseViewController::create<ZqBaseViewController>();
    window->setRootViewController(screen);
    EXPECT_TRUE(screen->view()->subviews().isEmpty());
    EXPECT_EQ(screen->decoratorController(), nullptr);
}

TEST_F(ZqBaseViewControllerTest, HeaderGeometryFollowsTheMetrics)
{
    struct Case {
        bool systemSeven;
        qreal height, statusOffset, viewHeight, contentHeight;
        QRectF screenFrame;
    };
    const Case cases[] = {
        {true, 64, 20, 568, 504, QRectF(0, 0, 320, 568)},
        {false, 44, 0, 548, 504, QRectF(0, 20, 320, 548)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.systemSeven ? "system 7" : "older system");
        initialUIScreenParam(c.systemSeven);
        EXPECT_EQ(gNavigationHeaderHeight, c.height);
        EXPECT_EQ(gStatusBarOffset, c.statusOffset);
        EXPECT_EQ(gViewHeight, c.viewHeight);
        EXPECT_EQ(gContentHeight, c.contentHeight);
        EXPECT_EQ(gScreenFrame, c.screenFrame);
        EXPECT_EQ(gScreenWidth, 320);

        ZqBaseNavigationHeader header(QRectF(0, 0, 320, gNavigationHeaderHeight), nullptr);
        header.setupTitle(QStringLiteral("标题"));
        EXPECT_EQ(header.frame().height(), c.height);
        EXPECT_EQ(header.leftButton()->frame(), QRectF(0, c.statusOffset, 55, c.height - c.statusOffset));
        EXPECT_EQ(header.buttonBesideRight()->frame().right(), 320 - 55);
        EXPECT_EQ(header.rightButton()->frame(), QRectF(265, c.statusOffset, 55, c.height - c.statusOffset));
        EXPECT_EQ(header.centerTitleLabel()->frame(), QRectF(85, c.statusOffset, 150, 44));
        // The back arrow's 21-point image area, 11 from the top and 14 from the left.
        const UIEdgeInsets insets = header.setupLeftButtonWithDefaultImage()->imageEdgeInsets();
        EXPECT_EQ(insets, (UIEdgeInsets{11, 14, c.height - c.statusOffset - 32, 55 - 35}));
        EXPECT_FALSE(header.leftButton()->imageForState(UIControlStateFlag::Normal).isNull());
    }
}

TEST_F(ZqBaseViewControllerTest, HeaderIsMadeOnceOnTopAndFromTheApplicationFactory)
{
    setNavigationHeaderFactory(&setupNavigationHeader);
    QStringList unused;
    auto* screen = ZqBaseViewController::create<LoggingScreen>(unused);
    window->setRootViewController(screen);
    ZqCommonNavigationHeader* header = screen->navigationHeader();
    EXPECT_EQ(screen->navigationHeader(), header);
    EXPECT_NE(dynamic_cast<TovaneNavigationHeader*>(header), nullptr);
    EXPECT_EQ(screen->view()->subviews().last(), header->headerView());
    EXPECT_EQ(header->headerView()->frame(), QRectF(0, 0, 320, 64));
    EXPECT_EQ(header->centerTitleLabel()->text(), QStringLiteral("标题"));

    auto* replacement = new ZqBaseNavigationHeader(QRectF(0, 0, 320, 64), screen);
    screen->setNavigationHeader(replacement);
    EXPECT_EQ(screen->navigationHeader(), replacement);
    EXPECT_EQ(replacement->superview(), nullptr);
    setNavigationHeaderFactory({});
}

TEST_F(ZqBaseViewControllerTest, LeftHeaderButtonPopsAPushedScreenAndDismissesARootOne)
{
    QStringList unused;
    auto* root = ZqBaseViewController::create<LoggingScreen>(unused);
    auto* navigation = new UINavigationController(root);
    window->setRootViewController(navigation);
    auto* pushed = ZqBaseViewController::create<LoggingScreen>(log);
    navigation->pushViewController(pushed, false);
    ASSERT_EQ(navigation->viewControllers().size(), 2);

    // A tap on the pushed screen's back arrow pops it.
    uikittest::tap(QPointF(20, 40));
    advance(std::chrono::milliseconds(600));
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("screen removeObjectsBeforeClose")));

    // The root of a presented stack is dismissed by its back arrow.
    auto* presented = ZqBaseViewController::create<LoggingScreen>(unused);
    auto* modal = new UINavigationController(presented);
    modal->setNavigationBarHidden(true);
    root->presentViewController(modal, false);
    ASSERT_EQ(root->presentedViewController(), modal);
    uikittest::tap(QPointF(20, 40));
    advance(std::chrono::milliseconds(600));
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(ZqBaseViewControllerTest, AHeaderTapAfterItsDelegateWentDoesNothing)
{
    auto header = std::make_unique<ZqBaseNavigationHeader>(QRectF(0, 0, 320, 64), nullptr);
    {
        QStringList unused;
        auto* screen = ZqBaseViewController::create<LoggingScreen>(unused);
        header->setHeaderDelegate(screen);
        header->leftButton();
        delete screen;
    }
    EXPECT_EQ(header->headerDelegate(), nullptr);
    header->leftButton()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
}

} // namespace
