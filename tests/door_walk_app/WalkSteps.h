#pragma once

// The steps of a walk from the main tabs: where a finger taps next on the screen in front, and
// how the walk tells which screen is in front. Main thread.
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

class MainTabViewController;
class UIView;
class UIViewController;

namespace doorwalk {

// As long as a screen may take to come to rest under the sanitizers on a busy machine.
inline constexpr auto kPatience = std::chrono::seconds(30);

// The view a finger taps next, found on the screen in front (or in any window: a sheet, an
// alert); none while it does not show yet.
using Finder = std::function<UIView*(UIViewController* front)>;

struct Step {
    QString what;  // for the failure: what was to be tapped
    Finder door;
    // A tap that changes what the screen in front shows (a page of its own, a segment) without
    // bringing another screen on top.
    bool staysOnScreen = false;
    // Typing or a gesture instead of a tap: runs once the door shows and takes touches.
    std::function<void(UIViewController* front, UIView* door)> act;
    // The door lies on a panel over the screen (an alert, a sheet), which takes the touches.
    bool onPanel = false;
};

// The screen of the case: the screen in front or one of the screens it holds, once its view is
// in the window; none otherwise.
using ScreenFinder = std::function<UIViewController*(UIViewController* front)>;

// The screen in front: the selected tab's top screen, or what is presented over it.
UIViewController* frontScreen(MainTabViewController* tabs);

// A finger on the tab's item, then the tab's root in front and taking touches.
bool showTab(MainTabViewController* tabs, int tab);
// Taps along the path from the screen in front: each step once its door shows and takes a
// finger, then, unless it stays on its screen, until another screen is in front, when
// `afterEachScreen` runs. Starts at the step `fromStep` (the screen in front being the one that
// step starts from) and, when given `stepFronts`, notes there the screen each step started from.
// Answers what went wrong, or nothing once the last step is taken.
std::optional<std::string> walkPath(MainTabViewController* tabs, const std::vector<Step>& path,
                                    const std::function<void()>& afterEachScreen = {}, std::size_t fromStep = 0,
                                    std::vector<QPointer<UIViewController>>* stepFronts = nullptr);

// The texts the screen in front shows, and what covers it, for a failure's message.
QString shownTexts(UIViewController* front);
std::string nameOf(UIViewController* screen);

// Whether a finger at the view's centre lands on it, on one of its subviews, or on a view that
// holds it (a label inside a row), in the topmost window there; false while a push slides in.
bool reachable(UIView* view);

// The front screen, or the screen it holds, of type T and in the window.
UIViewController* findHeld(UIViewController* front, const std::function<bool(UIViewController*)>& isIt);
template<typename T>
ScreenFinder screen()
{
    return [](UIViewController* front) {
        return findHeld(front, [](UIViewController* c) { return dynamic_cast<T*>(c) != nullptr; });
    };
}

// A label or button showing exactly the text (or starting with it) on the front screen or in any
// window over it, scrolled into sight; the rows of its tables and collections are searched too.
UIView* shownText(UIViewController* front, const QString& text, bool prefix = false);
// A label or button under the root showing exactly the text where it lies now, nothing
// scrolled: for checks that look again and again.
UIView* drawnText(UIView* root, const QString& text);

Step tapText(const QString& text);
Step tapTextStarting(const QString& text);
// The header's right button, or the one beside it.
Step tapHeaderRight();
Step tapHeaderBesideRight();
// The row of a table on the front screen.
Step tapRow(int section, int row);
// A view the screen in front of type T offers.
template<typename T>
Step tapOn(const QString& what, std::function<UIView*(T*)> door, bool staysOnScreen = false)
{
    return Step{what,
                [door = std::move(door)](UIViewController* front) -> UIView* {
                    UIViewController* held = findHeld(front, [](UIViewController* c) { return dynamic_cast<T*>(c) != nullptr; });
                    return held ? door(static_cast<T*>(held)) : nullptr;
                },
                staysOnScreen,
                {}};
}
// Taps the text field or view on the front screen and types.
Step typeText(const QString& what, Finder field, const QString& text);
// A button of a shown action sheet or alert; `opensScreen` when it brings a screen on top.
Step pressPanelButton(const QString& title, bool opensScreen = false);
// A finger held still on the view until its edit menu shows, then lifted.
Step longPressOn(const QString& what, Finder view);
// The shown edit menu's command of that title, which brings a screen on top.
Step pressMenuItem(const QString& title);

// The views under a finger at the view's centre, from the one hit up, for a failure's message.
QString hitChain(UIView* view);

// The front screen's back button: the header's left button of the front screen or of the first
// screen it holds that has a header; none without.
UIView* backButton(UIViewController* front);

// The title the front screen's header shows (the header found as for its back button); empty
// without a header or a title.
QString headerTitle(UIViewController* front);

} // namespace doorwalk
