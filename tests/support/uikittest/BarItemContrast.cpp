#include "BarItemContrast.h"

#include "UIKitTestSupport.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

#include <gtest/gtest.h>

namespace uikittest {

namespace {

constexpr qreal kTopBarHeight = 64;
// A pixel stands out when its colour is this far (straight-line RGB distance) from the bar's.
constexpr int kDistinctColorDistance = 80;
// A button must draw at least this many such device pixels: a few stray edge pixels of an
// almost matching colour do not make a visible control.
constexpr int kMinimumStandingOutPixels = 24;

bool isTopBar(const UIView* view)
{
    if (dynamic_cast<const UINavigationBar*>(view))
        return true;
    const QRectF onScreen = view->convertRectToView(view->bounds(), nullptr);
    return qFuzzyIsNull(onScreen.top()) && qFuzzyCompare(onScreen.height(), kTopBarHeight) &&
           qFuzzyCompare(onScreen.width(), UIScreen::mainScreen()->bounds().width());
}

void collectTopBars(UIView* view, QList<UIView*>& bars)
{
    if (!view->isVisible())
        return;
    if (isTopBar(view)) {
        bars << view;
        return;
    }
    for (UIView* child : view->subviews())
        collectTopBars(child, bars);
}

int standingOutPixels(const QImage& with, const QImage& without, const QRectF& points)
{
    const qreal dpr = with.devicePixelRatio();
    const QRect pixels = QRectF(points.topLeft() * dpr, points.size() * dpr).toAlignedRect() & with.rect();
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor a = with.pixelColor(x, y);
            const QColor b = without.pixelColor(x, y);
            const int dr = a.red() - b.red();
            const int dg = a.green() - b.green();
            const int db = a.blue() - b.blue();
            if (dr * dr + dg * dg + db * db >= kDistinctColorDistance * kDistinctColorDistance)
                ++count;
        }
    }
    return count;
}

// What shows in a button's place: the button and whatever the bar puts over the same spot (a
// transparent button over an icon of its own), but not the bar's background nor the views
// holding the button.
QList<UIView*> drawingsOver(UIView* bar, UIButton* button, const QRectF& onScreen)
{
    QList<UIView*> drawings;
    const qreal barWidth = bar->bounds().width();
    for (UIView* view : subviewsOfType<UIView>(bar)) {
        if (!view->isVisible() || (view != button && button->isDescendantOfView(view)))
            continue;
        const QRectF rect = view->convertRectToView(view->bounds(), nullptr);
        if (rect.width() >= barWidth || !rect.intersects(onScreen))
            continue;
        drawings << view;
    }
    return drawings;
}

// Another screen's view lies over the button (a screen that embeds another's, whose bar covers
// its own): a finger at the button's centre lands neither in the bar nor on a view holding it.
bool coveredByAnotherView(UIView* bar, UIButton* button)
{
    const QPointF centre = button->convertPointToView(button->bounds().center(), nullptr);
    const QList<UIWindow*> windows = UIApplication::sharedApplication()->allWindows();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        if (windows[i]->isHidden())
            continue;
        if (UIView* hit = windows[i]->hitTest(centre - windows[i]->frame().topLeft(), nullptr))
            return hit != bar && !hit->isDescendantOfView(bar) && !bar->isDescendantOfView(hit);
    }
    return false;
}

} // namespace

std::vector<FaintBarItem> faintBarItems()
{
    QList<UIView*> bars;
    for (UIWindow* screenWindow : UIApplication::sharedApplication()->allWindows())
        collectTopBars(screenWindow, bars);
    std::vector<FaintBarItem> faint;
    const QImage with = UIScreen::mainScreen()->snapshot(2);
    // A bar slid partly off the screen (a screen moved aside for a drawer) shows only its part
    // on the screen.
    const QRectF screen(QPointF(0, 0), UIScreen::mainScreen()->bounds().size());
    for (UIView* bar : std::as_const(bars)) {
        const QRectF barOnScreen = bar->convertRectToView(bar->bounds(), nullptr) & screen;
        for (UIButton* button : subviewsOfType<UIButton>(bar)) {
            const QRectF onScreen = button->convertRectToView(button->bounds(), nullptr) & barOnScreen;
            if (!button->isVisible() || button->alpha() <= 0 || onScreen.isEmpty() || coveredByAnotherView(bar, button))
                continue;
            // What the bar shows in the button's place without it.
            const QList<UIView*> drawings = drawingsOver(bar, button, onScreen);
            for (UIView* view : drawings)
                view->setHidden(true);
            const QImage without = UIScreen::mainScreen()->snapshot(2);
            for (UIView* view : drawings)
                view->setHidden(false);
            const int standingOut = standingOutPixels(with, without, onScreen);
            if (standingOut < kMinimumStandingOutPixels)
                faint.push_back({button, onScreen, standingOut});
        }
    }
    return faint;
}

void expectBarItemsStandOut(const QString& screenName)
{
    for (const FaintBarItem& item : faintBarItems()) {
        ADD_FAILURE() << screenName.toStdString() << ": the bar button \"" << item.button->currentTitle().toStdString()
                      << "\" at (" << item.onScreen.x() << ", " << item.onScreen.y() << ", " << item.onScreen.width()
                      << " x " << item.onScreen.height() << ") draws only " << item.standingOut
                      << " pixels that stand out from the bar";
    }
}

} // namespace uikittest
