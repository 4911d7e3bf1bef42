#include "UIKitTestSupport.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIApplication.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/detail/StatusBarView.h"

#include "platform/NotificationCenter.h"

#include "testsupport/Wait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace uikittest;

namespace {

class LabelTest : public UIKitTest {};

const QString kLong = QStringLiteral("这是一段很长很长的中文文字，用来检查标签的换行和截断是否正确工作");

struct LineCase {
    const char* name;
    int lines;
    NSLineBreakMode mode;
    int expectedLines;
    bool truncated;
};

class LabelLinesTest : public UIKitTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LabelLinesTest, WrapsAndTruncatesByMode)
{
    const LineCase& c = GetParam();
    NSTextLayout::Options options;
    options.font = UIFont::systemFontOfSize(15);
    options.width = 150;
    options.numberOfLines = c.lines;
    options.lineBreakMode = c.mode;
    const NSTextLayout layout(kLong, options);
    EXPECT_EQ(layout.lineCount(), c.expectedLines) << c.name;
    EXPECT_EQ(layout.isTruncated(), c.truncated) << c.name;
    EXPECT_LE(layout.size().width(), 150) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Modes, LabelLinesTest,
                         ::testing::Values(LineCase{"one line, tail", 1, NSLineBreakMode::ByTruncatingTail, 1, true},
                                           LineCase{"two lines, word wrap", 2, NSLineBreakMode::ByWordWrapping, 2, true},
                                           LineCase{"two lines, middle", 2, NSLineBreakMode::ByTruncatingMiddle, 2, true},
                                           LineCase{"unlimited", 0, NSLineBreakMode::ByWordWrapping, 4, false},
                                           LineCase{"unlimited, char wrap", 0, NSLineBreakMode::ByCharWrapping, 4, false}));

TEST_F(LabelTest, MeasuresAndShrinksToFit)
{
    UILabel label(QRectF(0, 0, 100, 30));
    label.setFont(UIFont::systemFontOfSize(20));
    label.setText(QStringLiteral("一二三四五六七八"));
    const QSizeF natural = label.sizeThatFits(QSizeF());
    EXPECT_NEAR(natural.width(), 160, 8) << "eight 20-point ideographs";
    label.setAdjustsFontSizeToFitWidth(true);
    label.setMinimumScaleFactor(0.5);
    EXPECT_LE(label.displayedFontSize(), 12.5);
    EXPECT_GE(label.displayedFontSize(), 10);
    label.setMinimumScaleFactor(0.9);
    EXPECT_EQ(label.displayedFontSize(), 18) << "stops at the minimum scale";
    // Measuring wrapped text.
    const QSizeF wrapped = NSStringSizeWithFont(kLong, UIFont::systemFontOfSize(15), QSizeF(150, -1));
    EXPECT_LE(wrapped.width(), 150);
    EXPECT_GT(wrapped.height(), UIFont::lineHeight(UIFont::systemFontOfSize(15)) * 2.5);
}

TEST_F(LabelTest, DrawsCentredAttributedTextWithItsShadow)
{
    auto* label = new UILabel(QRectF(0, 100, 320, 60));
    NSAttributedString text(QStringLiteral("■■■■"));
    text.addForegroundColor(Qt::red, {0, 2});
    label->setAttributedText(text);
    label->setFont(UIFont::systemFontOfSize(30));
    label->setTextColor(Qt::blue);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setShadowColor(Qt::green);
    label->setShadowOffset(QSizeF(0, 20));
    window->addSubview(label);
    const QImage image = grabScreen();
    bool red = false, blue = false, green = false;
    for (qreal x = 100; x < 220; x += 1) {
        red = red || sameColor(pixelAt(image, {x, 130}), Qt::red, 30);
        blue = blue || sameColor(pixelAt(image, {x, 130}), Qt::blue, 30);
        for (qreal y = 150; y < 160; y += 1)
            green = green || sameColor(pixelAt(image, {x, y}), Qt::green, 30);
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
    EXPECT_TRUE(green) << "the shadow below";
    EXPECT_TRUE(sameColor(pixelAt(image, {20, 130}), Qt::white)) << "centred: nothing at the left";
}

class WindowTest : public UIKitTest {};

TEST_F(WindowTest, LevelsStackAndTouchesGoToTheTopWindow)
{
    auto overlay = std::make_unique<UIWindow>(QRectF(0, 0, 320, 200));
    overlay->setWindowLevel(UIWindowLevelAlert);
    overlay->setBackgroundColor(Qt::blue);
    auto* tapped = new UIView(QRectF(0, 0, 320, 200));
    overlay->addSubview(tapped);
    int touches = 0;
    struct Counter : UIView {
        int* count;
        Counter(int* c) : UIView(QRectF(0, 0, 320, 200)), count(c) {}
        void touchesEnded(const QList<UITouch*>&, UIEvent*) override { ++*count; }
    };
    auto* counter = new Counter(&touches);
    overlay->addSubview(counter);
    overlay->setHidden(false);
    window->setBackgroundColor(Qt::red);
    EXPECT_TRUE(sameColor(pixelAt(grabScreen(), {100, 100}), Qt::blue));
    EXPECT_TRUE(sameColor(pixelAt(grabScreen(), {100, 300}), Qt::red));
    tap({100, 100});
    EXPECT_EQ(touches, 1);
    overlay->setWindowLevel(-1); // under the application window now
    EXPECT_TRUE(sameColor(pixelAt(grabScreen(), {100, 100}), Qt::red));
    tap({100, 100});
    EXPECT_EQ(touches, 1);
    const QList<UIWindow*> windows = UIApplication::sharedApplication()->windows();
    EXPECT_EQ(windows.indexOf(overlay.get()), windows.indexOf(window.get()) - 1);
}

TEST_F(WindowTest, KeyWindowChangesAreAnnounced)
{
    QStringList events;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        QString(), [&](const platform::Notification& n) {
            if (n.name == UIWindowDidBecomeKeyNotification || n.name == UIWindowDidResignKeyNotification)
                events << n.name;
        });
    EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), window.get());
    auto second = std::make_unique<UIWindow>();
    second->makeKeyAndVisible();
    EXPECT_TRUE(second->isKeyWindow());
    EXPECT_FALSE(window->isKeyWindow());
    EXPECT_EQ(events, (QStringList{UIWindowDidResignKeyNotification, UIWindowDidBecomeKeyNotification}));
    second.reset();
    EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), nullptr);
}

TEST_F(WindowTest, ScreenAndStatusBarMetrics)
{
    UIScreen* screen = UIScreen::mainScreen();
    EXPECT_EQ(screen->bounds(), QRectF(0, 0, 320, 568));
    EXPECT_EQ(screen->scale(), 2.0);
    EXPECT_EQ(screen->currentModeSize(), QSizeF(640, 1136));
    EXPECT_EQ(screen->applicationFrame(), QRectF(0, 20, 320, 548));
    EXPECT_EQ(grabScreen().size(), QSize(320, 568));
    window->setBackgroundColor(Qt::white);
    auto inkInStatusBar = [] {
        const QImage image = grabScreen();
        for (qreal x = 0; x < 320; x += 1)
            for (qreal y = 2; y < 18; y += 1)
                if (pixelAt(image, {x, y}).lightness() < 200)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkInStatusBar()) << "carrier, time and battery";
    UIApplication::sharedApplication()->setStatusBarHidden(true);
    EXPECT_EQ(screen->applicationFrame(), screen->bounds());
    EXPECT_EQ(UIApplication::sharedApplication()->statusBarFrame(), QRectF());
    EXPECT_FALSE(inkInStatusBar());
}

TEST_F(WindowTest, TheStatusBarDrawsItselfAgainAsEachMinuteBegins)
{
    // A bar of this test's own: the application's may have been made on an earlier test's clock.
    const std::unique_ptr<UIWindow> statusBar(detail::createStatusBarWindow());
    statusBar->setHidden(false);
    ASSERT_EQ(statusBar->subviews().size(), 1);
    auto* bar = dynamic_cast<detail::StatusBarView*>(statusBar->subviews().first());
    ASSERT_TRUE(bar);
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    bar->installEventFilter(&counter);
    QCoreApplication::processEvents();

    // The clock starts at 09:00:00; nothing else on the screen changes.
    for (int minute = 1; minute <= 2; ++minute) {
        SCOPED_TRACE(minute);
        clock->advance(std::chrono::seconds(59));
        QCoreApplication::processEvents();
        const int before = counter.paints;
        clock->advance(std::chrono::seconds(1));
        EXPECT_TRUE(testsupport::waitUntil([&] { return counter.paints > before; }))
            << "not drawn again at " << clock->now().toString(u"HH:mm:ss").toStdString();
    }
    bar->removeEventFilter(&counter);
}

} // namespace
