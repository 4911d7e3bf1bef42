#include "UIKitTestSupport.h"

#include "BarItemContrast.h"
#include "TextContrast.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"

#include "testsupport/Wait.h"

#include "platform/Bundle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace uikittest {

namespace {

QWidget* screenWidget()
{
    return UIScreen::mainScreen()->displayWidget();
}

const QPointingDevice* touchDevice()
{
    static auto* device = new QPointingDevice(QStringLiteral("test touch screen"), 1, QInputDevice::DeviceType::TouchScreen,
                                              QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 10, 0);
    return device;
}

void sendMouse(QEvent::Type type, const QPointF& point, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, point, point, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(screenWidget(), &event);
}

void sendTouch(QEvent::Type type, const QList<QEventPoint>& points)
{
    QTouchEvent event(type, touchDevice(), Qt::NoModifier, points);
    QCoreApplication::sendEvent(screenWidget(), &event);
}

} // namespace

void touchDown(const QPointF& point)
{
    sendMouse(QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
}

void touchMove(const QPointF& point)
{
    sendMouse(QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton);
}

void touchUp(const QPointF& point)
{
    sendMouse(QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
}

void wheelNotches(const QPointF& point, qreal notches)
{
    QWheelEvent event(point, point, QPoint(), QPoint(0, qRound(notches * 120)), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(screenWidget(), &event);
}

void touchpadStroke(const QPointF& point, const QPoint& pixels)
{
    QWheelEvent event(point, point, pixels, pixels * 8, Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate, false);
    QCoreApplication::sendEvent(screenWidget(), &event);
}

void pressKey(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : screenWidget();
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(receiver, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(receiver, &release);
}

void tap(const QPointF& point)
{
    touchDown(point);
    touchUp(point);
}

void drag(const QPointF& from, const QPointF& to, int steps)
{
    touchDown(from);
    for (int i = 1; i <= steps; ++i)
        touchMove(from + (to - from) * (qreal(i) / steps));
    touchUp(to);
}

void mouseDrag(const QPointF& from, const QPointF& to, int steps, std::chrono::milliseconds interval)
{
    touchDown(from);
    for (int i = 1; i <= steps; ++i) {
        testsupport::spinFor(interval);
        touchMove(from + (to - from) * (qreal(i) / steps));
    }
    touchUp(to);
}

void tapView(UIView* view)
{
    // A finger aims at what is drawn, and drawing follows the pending layout passes: a view
    // added or resized since the last pass would otherwise be aimed at where it was before.
    UIApplication::sharedApplication()->layoutAllWindows();
    tap(view->convertPointToView(view->bounds().center(), nullptr));
}

void scrollIntoSight(UIView* view)
{
    for (UIView* above = view->superview(); above; above = above->superview()) {
        if (auto* scroll = dynamic_cast<UIScrollView*>(above)) {
            scroll->scrollRectToVisible(view->convertRectToView(view->bounds(), scroll), false);
            UIApplication::sharedApplication()->layoutAllWindows();
            return;
        }
    }
}

void typeInto(UITextField* field, const QString& text)
{
    tapView(field);
    QLineEdit* editor = field->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &release);
    }
}

void typeInto(UITextView* view, const QString& text)
{
    tapView(view);
    QTextEdit* editor = view->findChild<QTextEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    for (const QChar c : text) {
        const int key = c == u'\n' ? Qt::Key_Return : 0;
        const QString typed = c == u'\n' ? QStringLiteral("\r") : QString(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
        QCoreApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
        QCoreApplication::sendEvent(editor, &release);
    }
}

void twoFingers(const QPointF& a0, const QPointF& b0, const QPointF& a1, const QPointF& b1, int steps)
{
    using S = QEventPoint::State;
    sendTouch(QEvent::TouchBegin, {QEventPoint(0, S::Pressed, a0, a0), QEventPoint(1, S::Pressed, b0, b0)});
    for (int i = 1; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        const QPointF a = a0 + (a1 - a0) * t, b = b0 + (b1 - b0) * t;
        sendTouch(QEvent::TouchUpdate, {QEventPoint(0, S::Updated, a, a), QEventPoint(1, S::Updated, b, b)});
    }
    sendTouch(QEvent::TouchEnd, {QEventPoint(0, S::Released, a1, a1), QEventPoint(1, S::Released, b1, b1)});
}

QImage grabScreen()
{
    return UIScreen::mainScreen()->snapshot();
}

QColor pixelAt(const QImage& image, const QPointF& point)
{
    const qreal dpr = image.devicePixelRatio();
    return image.pixelColor((point * dpr).toPoint());
}

bool sameColor(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

namespace {

std::array<int, 4> channelsOf(const QColor& color)
{
    return {color.red(), color.green(), color.blue(), color.alpha()};
}

// How far `color` lies outside the colours `image` shows within one pixel of `pixel`, at its worst
// channel.
int distanceFromNeighbours(const QImage& image, const QPoint& pixel, const QColor& color)
{
    std::array<int, 4> low{255, 255, 255, 255};
    std::array<int, 4> high{0, 0, 0, 0};
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint around = pixel + QPoint(dx, dy);
            if (!image.rect().contains(around))
                continue;
            const std::array<int, 4> neighbour = channelsOf(image.pixelColor(around));
            for (std::size_t c = 0; c < 4; ++c) {
                low[c] = std::min(low[c], neighbour[c]);
                high[c] = std::max(high[c], neighbour[c]);
            }
        }
    }
    const std::array<int, 4> shown = channelsOf(color);
    int worst = 0;
    for (std::size_t c = 0; c < 4; ++c)
        worst = std::max({worst, low[c] - shown[c], shown[c] - high[c]});
    return worst;
}

} // namespace

::testing::AssertionResult sameLookUpToASmoothScale(const QImage& before, const QImage& after, const QRectF& area, int tolerance)
{
    if (before.size() != after.size() || before.devicePixelRatio() != after.devicePixelRatio())
        return ::testing::AssertionFailure() << "the grabs differ in size";
    const qreal dpr = before.devicePixelRatio();
    const QRect pixels = QRectF(area.topLeft() * dpr, area.size() * dpr).toAlignedRect() & before.rect();
    if (pixels.isEmpty())
        return ::testing::AssertionFailure() << "no pixels to compare";
    int worst = 0;
    QPoint worstPixel;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QPoint pixel(x, y);
            const int off = std::max(distanceFromNeighbours(before, pixel, after.pixelColor(pixel)),
                                     distanceFromNeighbours(after, pixel, before.pixelColor(pixel)));
            if (off > worst) {
                worst = off;
                worstPixel = pixel;
            }
        }
    }
    if (worst > tolerance) {
        return ::testing::AssertionFailure() << "at pixel " << worstPixel.x() << "," << worstPixel.y() << ": "
                                             << before.pixelColor(worstPixel).name(QColor::HexArgb).toStdString() << " before, "
                                             << after.pixelColor(worstPixel).name(QColor::HexArgb).toStdString() << " after, " << worst
                                             << " levels outside what the other shows around it";
    }
    return ::testing::AssertionSuccess();
}

namespace {

// Screens under test find their pictures where the application finds them, so what the
// gallery shows is what a person sees; a test may still choose its own folders.
class ApplicationPictures : public ::testing::Environment {
public:
    void SetUp() override { UIImage::setResourceFolder(platform::Bundle::mainBundle().resourcePath()); }
};
[[maybe_unused]] const auto* const applicationPictures = ::testing::AddGlobalTestEnvironment(new ApplicationPictures);

template<typename Panel>
QList<Panel*> shownPanels()
{
    QList<Panel*> panels;
    for (UIWindow* screenWindow : UIApplication::sharedApplication()->allWindows())
        for (Panel* panel : subviewsOfType<Panel>(screenWindow))
            if (panel->isVisible())
                panels << panel;
    return panels;
}

UIButton* buttonTitled(UIView* panel, const QString& title)
{
    for (UIButton* button : subviewsOfType<UIButton>(panel))
        if (button->currentTitle() == title)
            return button;
    ADD_FAILURE() << "no button " << title.toStdString();
    return nullptr;
}

void pressButtonTitled(UIView* panel, const QString& title)
{
    if (UIButton* button = buttonTitled(panel, title))
        tapView(button);
}

} // namespace

QList<UIAlertView*> shownAlerts()
{
    return shownPanels<UIAlertView>();
}

void pressAlertButton(UIAlertView* alert, const QString& title)
{
    pressButtonTitled(alert, title);
}

bool animatesAnything(UIView* root)
{
    if (!root->layer()->animationKeys().isEmpty())
        return true;
    const QList<UIView*> subviews = root->subviews();
    return std::any_of(subviews.begin(), subviews.end(), animatesAnything);
}

bool takesTouches(UIView* view)
{
    const QPointF point = view->convertPointToView(view->bounds().center(), nullptr);
    const QList<UIWindow*> windows = UIApplication::sharedApplication()->allWindows();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        if (windows[i]->isHidden())
            continue;
        if (UIView* hit = windows[i]->hitTest(point - windows[i]->frame().topLeft(), nullptr))
            return hit == view || hit->isDescendantOfView(view);
    }
    return false;
}

bool tapWhenTouchable(UIView* view, std::chrono::milliseconds patience)
{
    if (!view || !testsupport::waitUntil([&] { return takesTouches(view); }, patience))
        return false;
    tapView(view);
    return true;
}

bool pressButtonWhenTouchable(UIView* panel, const QString& title, std::chrono::milliseconds patience)
{
    UIButton* button = buttonTitled(panel, title);
    return button && tapWhenTouchable(button, patience);
}

QList<UIActionSheet*> shownSheets()
{
    return shownPanels<UIActionSheet>();
}

void pressSheetButton(UIActionSheet* sheet, const QString& title)
{
    pressButtonTitled(sheet, title);
}

QImage saveGalleryImage(const QString& name)
{
    const QImage image = UIScreen::mainScreen()->snapshot(2);
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("gallery"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    EXPECT_TRUE(image.convertToFormat(QImage::Format_RGB32).save(path));
    std::printf("gallery: %s\n", qPrintable(path));
    // Every screen a person is shown must let them see the buttons of its bars, and read its
    // texts and buttons against what lies under them.
    expectBarItemsStandOut(name);
    expectDrawingsReadable(name);
    return image;
}

void drawPhoneKeyboard()
{
    UIApplication::sharedApplication()->setDrawsPhoneKeyboard(true);
}

void UIKitTest::SetUp()
{
    VirtualClockTest::SetUp();
    window = std::make_unique<UIWindow>();
    window->setBackgroundColor(Qt::white);
    window->makeKeyAndVisible();
    // Let the screen widget become the active window, so editors can take the focus.
    QCoreApplication::processEvents();
}

void UIKitTest::TearDown()
{
    window.reset();
    VirtualClockTest::TearDown();
}

void UIKitTest::advance(std::chrono::milliseconds duration)
{
    const std::chrono::milliseconds step(16);
    // Painting every frame would cost a test a window's paint per step; never painting lets the
    // window's dirty region gather every moved view of a long animation, each union dearer than
    // the last. So the window is painted every quarter of a second of the clock. Only the paint
    // is delivered: queued blocks and other posted events keep waiting as before.
    const int stepsPerPaint = 16;
    int steps = 0;
    for (std::chrono::milliseconds done(0); done < duration; done += step) {
        clock->advance(std::min(step, duration - done));
        if (++steps % stepsPerPaint == 0)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}

bool UIKitTest::waitAdvancing(const std::function<bool()>& condition)
{
    return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { advance(step); }, condition);
}

} // namespace uikittest
