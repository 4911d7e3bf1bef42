#pragma once
// Helpers for driving views the way a finger would and reading back their pixels.

#include "uikit/UIWindow.h"

class UITextField;
class UITextView;

#include "testsupport/VirtualClockTest.h"

#include <QImage>
#include <QPointF>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

class UIActionSheet;
class UIAlertView;

namespace uikittest {

// Fingers on the screen widget, in screen points.
void touchDown(const QPointF& point);
void touchMove(const QPointF& point);
void touchUp(const QPointF& point);
void tap(const QPointF& point);
// Press, move in `steps` equal steps, lift.
void drag(const QPointF& from, const QPointF& to, int steps = 10);
// With the real clock: a person's mouse drag, its `steps` moves `interval` apart, the button let
// go at the last one, so the release carries the drag's speed.
void mouseDrag(const QPointF& from, const QPointF& to, int steps, std::chrono::milliseconds interval);
// Taps the centre of a view.
void tapView(UIView* view);
// Scrolls the nearest scroll view holding the view until the whole view is in its sight, as a
// finger would before tapping it; nothing without one.
void scrollIntoSight(UIView* view);
// Taps a text field and types the text into it, one key at a time.
void typeInto(UITextField* field, const QString& text);
// The same for a multi-line text view; "\n" is the return key.
void typeInto(UITextView* view, const QString& text);
// A mouse wheel's turn at a point: `notches` upright (positive: away from the user, showing
// what is above), 120 units of angle each; or a touchpad's stroke of so many pixels.
void wheelNotches(const QPointF& point, qreal notches);
void touchpadStroke(const QPointF& point, const QPoint& pixels);
// A key pressed and released on the widget that has the keyboard's focus (the screen when none).
void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Two fingers (Qt touch points) for pinches and rotations.
void twoFingers(const QPointF& a0, const QPointF& b0, const QPointF& a1, const QPointF& b1, int steps = 10);

// Every view of type T in the subtree of `root` (UIView classes have no Qt meta-object, so
// QObject::findChildren cannot tell them apart).
template<typename T>
QList<T*> subviewsOfType(UIView* root)
{
    QList<T*> found;
    for (UIView* child : root->subviews()) {
        if (auto* match = dynamic_cast<T*>(child))
            found << match;
        found << subviewsOfType<T>(child);
    }
    return found;
}

// The alerts showing in any window, and a tap on the button of that title of one of them.
QList<UIAlertView*> shownAlerts();
void pressAlertButton(UIAlertView* alert, const QString& title);
// The action sheets showing in any window, and a tap on the button of that title of one of them.
QList<UIActionSheet*> shownSheets();
void pressSheetButton(UIActionSheet* sheet, const QString& title);

// Whether a tap at the view's centre reaches it (or one of its subviews): false while a screen
// pushed with animation slides in, or while another window covers the view.
bool takesTouches(UIView* view);
// With the real clock: a tap on the view once a tap reaches it (a sheet's buttons take none while
// it slides in, nor an alert's while it pops up); false when none does within `patience`.
[[nodiscard]] bool tapWhenTouchable(UIView* view, std::chrono::milliseconds patience);
// The same for the panel's button of that title; false, with a failure, when it has none.
[[nodiscard]] bool pressButtonWhenTouchable(UIView* panel, const QString& title, std::chrono::milliseconds patience);

// Whether the view or any view inside it is in the middle of an animation (a row sliding in,
// a fade): a grab then catches a frame of the way, not the screen a person stops to read.
bool animatesAnything(UIView* root);

// The screen's pixels (320 x 568 at the display's ratio).
QImage grabScreen();
// The colour at a point of an image grabbed from the screen.
QColor pixelAt(const QImage& image, const QPointF& point);
bool sameColor(const QColor& a, const QColor& b, int tolerance = 8);
// Whether two grabs of the screen show the same in `area` (points) up to what drawing a picture
// from a smoothly scaled copy changes: such a copy blends each pixel from its neighbours, so
// every pixel of either grab lies within the colours the other shows one pixel around it, give or
// take `tolerance`. A different picture, a shift of more than a pixel, a changed colour or a lost
// line fails, naming the pixel that differs most.
::testing::AssertionResult sameLookUpToASmoothScale(const QImage& before, const QImage& after, const QRectF& area,
                                                     int tolerance = 3);
// Saves the screen at the device's two pixels per point as gallery/<name> next to the test
// program, for a person to look at, and answers the image. Fails the test for any button of
// the screen's top bars that cannot be seen against the bar (BarItemContrast.h), and for any
// text or button that cannot be read against what is drawn under it (TextContrast.h).
QImage saveGalleryImage(const QString& name);

// Draws the phone's keyboard, 216 points tall, for a test of a screen that follows the
// keyboard's height (by default the keyboard has no height, as on the desktop).
void drawPhoneKeyboard();

// A fixture with the virtual clock and one key window filling the screen.
class UIKitTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Moves the clock in frame-sized steps so animations run as they would.
    void advance(std::chrono::milliseconds duration);
    // Waits for the condition, the clock moving with real time (testsupport::waitAdvancing).
    [[nodiscard]] bool waitAdvancing(const std::function<bool()>& condition);

    std::unique_ptr<UIWindow> window;
};

} // namespace uikittest
