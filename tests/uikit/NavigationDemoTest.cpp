// A walk through the controllers the way a user would go, with a picture of each step for a
// person to look at: three screens pushed in a tab, a fourth presented and dismissed, then
// back to the first with edge swipes.
#include "ControllerTestSupport.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPainter>

#include <cstdio>

using namespace uikittest;

namespace {

using namespace std::chrono_literals;

UIImage demoTabIcon(const QColor& color, bool filled)
{
    QImage image(QSize(27, 27) * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 3));
    painter.setBrush(filled ? QBrush(color) : Qt::NoBrush);
    painter.drawEllipse(QRectF(6, 6, 42, 42));
    painter.end();
    return UIImage(image, 2);
}

// A screen that draws its own header, as the application's screens do, with one button.
class DemoScreen : public UIViewController {
public:
    DemoScreen(const QString& title, const QColor& tint, const QString& action, std::function<void(DemoScreen*)> onTap)
        : m_tint(tint), m_action(action), m_onTap(std::move(onTap))
    {
        setTitle(title);
    }

    void viewDidLoad() override
    {
        view()->setBackgroundColor(QColor(239, 239, 244));
        auto* header = new UIView(QRectF(0, 0, 320, 64));
        header->setBackgroundColor(m_tint);
        header->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
        auto* heading = new UILabel(QRectF(60, 20, 200, 44));
        heading->setText(title());
        heading->setFont(UIFont::boldSystemFontOfSize(17));
        heading->setTextColor(Qt::white);
        heading->setTextAlignment(NSTextAlignment::Center);
        header->addSubview(heading);
        view()->addSubview(header);

        auto* body = new UILabel(QRectF(20, 90, 280, 60));
        body->setNumberOfLines(2);
        body->setFont(UIFont::systemFontOfSize(15));
        body->setTextColor(QColor(80, 80, 80));
        body->setText(title() + QStringLiteral("：从屏幕左边缘向右滑动可以返回上一页。"));
        view()->addSubview(body);

        m_button = new UIButton(UIButtonType::System, QRectF(60, 170, 200, 44));
        m_button->setTitle(m_action, UIControlStateFlag::Normal);
        m_button->titleLabel()->setFont(UIFont::boldSystemFontOfSize(17));
        m_button->setBackgroundColor(Qt::white);
        m_button->layer()->setCornerRadius(6);
        m_button->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { m_onTap(this); });
        view()->addSubview(m_button);
    }

    QPointF buttonCenter() const { return m_button->convertPointToView(m_button->bounds().center(), nullptr); }

private:
    QColor m_tint;
    QString m_action;
    std::function<void(DemoScreen*)> m_onTap;
    UIButton* m_button = nullptr;
};

class NavigationDemoTest : public UIKitTest {
protected:
    QImage save(const QString& name)
    {
        const QImage image = UIScreen::mainScreen()->snapshot(2);
        const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("gallery"));
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(name);
        EXPECT_TRUE(image.convertToFormat(QImage::Format_RGB32).save(path));
        std::printf("demo: %s\n", qPrintable(path));
        return image;
    }
    DemoScreen* top() const { return static_cast<DemoScreen*>(nav->visibleViewController()); }
    void tapButtonOfTop()
    {
        window->layoutIfNeeded();
        tap(top()->buttonCenter());
        advance(600ms);
    }
    void edgeSwipe(qreal to, bool lift)
    {
        touchDown(QPointF(3, 300));
        for (qreal x = 23; x <= to; x += 20) {
            clock->advance(40ms);
            touchMove(QPointF(x, 300));
        }
        if (!lift)
            return;
        clock->advance(150ms);
        touchUp(QPointF(to, 300));
        advance(600ms);
    }

    UINavigationController* nav = nullptr; // owned by the tabs
};

TEST_F(NavigationDemoTest, PushPresentDismissAndSwipeBack)
{
    const QColor blue(0, 122, 255), green(52, 199, 89), orange(255, 149, 0), purple(175, 82, 222);
    UIApplication::sharedApplication()->setStatusBarStyle(UIStatusBarStyle::LightContent);

    std::function<void(DemoScreen*)> pushThird = [&](DemoScreen* from) {
        auto* third = new DemoScreen(QStringLiteral("第三页"), orange, QStringLiteral("弹出第四页"), [&](DemoScreen* self) {
            self->presentViewController(new DemoScreen(QStringLiteral("第四页"), purple, QStringLiteral("关闭"),
                                                       [](DemoScreen* modal) { modal->dismissViewControllerAnimated(true); }),
                                        true);
        });
        from->navigationController()->pushViewController(third, true);
    };
    auto* first = new DemoScreen(QStringLiteral("消息"), blue, QStringLiteral("打开第二页"), [&](DemoScreen* from) {
        auto* second = new DemoScreen(QStringLiteral("第二页"), green, QStringLiteral("打开第三页"), pushThird);
        second->setHidesBottomBarWhenPushed(true);
        from->navigationController()->pushViewController(second, true);
    });
    nav = new UINavigationController(first);
    nav->setNavigationBarHidden(true);
    nav->setTabBarItem(std::make_shared<UITabBarItem>(QStringLiteral("消息"), demoTabIcon(QColor(146, 146, 146), false),
                                                      demoTabIcon(blue, true)));
    nav->tabBarItem()->setBadgeValue(QStringLiteral("3"));
    auto* square = new UIViewController;
    square->setTabBarItem(std::make_shared<UITabBarItem>(QStringLiteral("广场"), demoTabIcon(QColor(146, 146, 146), false)));
    auto* me = new UIViewController;
    me->setTabBarItem(std::make_shared<UITabBarItem>(QStringLiteral("我"), demoTabIcon(QColor(146, 146, 146), false)));
    auto* tabs = new UITabBarController;
    tabs->setViewControllers({nav, square, me});
    window->setRootViewController(tabs);

    const QImage step1 = save(QStringLiteral("uikit_nav_1_first.png"));
    EXPECT_TRUE(sameColor(pixelAt(step1, {10, 40}), blue));
    EXPECT_FALSE(tabs->tabBar()->isHidden());

    tapButtonOfTop();
    const QImage step2 = save(QStringLiteral("uikit_nav_2_second.png"));
    EXPECT_EQ(top()->title(), QStringLiteral("第二页"));
    EXPECT_TRUE(sameColor(pixelAt(step2, {10, 40}), green));
    EXPECT_TRUE(tabs->tabBar()->isHidden()) << "the pushed screen hides the tab bar";

    tapButtonOfTop();
    const QImage step3 = save(QStringLiteral("uikit_nav_3_third.png"));
    EXPECT_EQ(top()->title(), QStringLiteral("第三页"));
    EXPECT_TRUE(sameColor(pixelAt(step3, {10, 40}), orange));

    tapButtonOfTop();
    const QImage step4 = save(QStringLiteral("uikit_nav_4_presented.png"));
    EXPECT_EQ(top()->title(), QStringLiteral("第四页"));
    EXPECT_TRUE(sameColor(pixelAt(step4, {10, 40}), purple));
    EXPECT_FALSE(tabs->view()->window()) << "the presented screen covers the window";

    tapButtonOfTop();
    const QImage step5 = save(QStringLiteral("uikit_nav_5_dismissed.png"));
    EXPECT_EQ(top()->title(), QStringLiteral("第三页"));
    EXPECT_TRUE(sameColor(pixelAt(step5, {10, 40}), orange));

    edgeSwipe(203, false);
    const QImage midway = save(QStringLiteral("uikit_nav_6_swipe_midway.png"));
    EXPECT_TRUE(sameColor(pixelAt(midway, {240, 40}), orange)) << "the third screen follows the finger";
    EXPECT_FALSE(sameColor(pixelAt(midway, {100, 40}), orange)) << "the second shows beside it";
    clock->advance(150ms);
    touchUp(QPointF(203, 300));
    advance(600ms);
    const QImage step6 = save(QStringLiteral("uikit_nav_7_swiped_back.png"));
    EXPECT_EQ(top()->title(), QStringLiteral("第二页"));
    EXPECT_TRUE(sameColor(pixelAt(step6, {300, 40}), green));

    edgeSwipe(240, true);
    const QImage step7 = save(QStringLiteral("uikit_nav_8_back_to_first.png"));
    EXPECT_EQ(top()->title(), QStringLiteral("消息"));
    EXPECT_EQ(nav->viewControllers().size(), 1);
    EXPECT_FALSE(tabs->tabBar()->isHidden()) << "the tab bar is back with the first screen";
    EXPECT_TRUE(sameColor(pixelAt(step7, {10, 40}), blue));
}

} // namespace
