#pragma once
// Steps of the home-page tests: scrolling a relation list or a home page as a person would.

#include "UIKitTestSupport.h"

#include "testsupport/Wait.h"

#include "uikit/UINavigationController.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <chrono>
#include <functional>
#include <typeinfo>

class PeoplePageListViewController;
class PersonHomeViewController;
class UITableViewCell;
class UIView;

namespace personal_home_app {

// The screen of that type on top of the stack once it has slid in and `ready` holds; none, with
// the test failed, when it does not come within `patience`.
template<typename Screen>
Screen* shownOnTop(UINavigationController* stack, const std::function<bool(Screen*)>& ready, std::chrono::milliseconds patience)
{
    Screen* screen = nullptr;
    const bool found = testsupport::waitUntil([&] {
        screen = dynamic_cast<Screen*>(stack->topViewController());
        return screen && screen->isViewLoaded() && uikittest::takesTouches(screen->view()) && ready(screen);
    }, patience);
    EXPECT_TRUE(found) << typeid(Screen).name();
    return found ? screen : nullptr;
}

// Pops the stack back to the screen; answers once the screen is on top and takes a finger.
bool backTo(UINavigationController* stack, UIViewController* screen, std::chrono::milliseconds patience);

// The person's row of a relation list (follows, fans) once it takes a finger: the wheel over the
// list turns a notch at a time until the row is in sight, so the list's loading row asks for the
// later pages as a person's scrolling would. None when the whole list has come and its end is in
// sight without the person, or when a page takes longer than `patience`.
UITableViewCell* personRowInSight(PeoplePageListViewController* list, quint64 uid, std::chrono::milliseconds patience);

// Turns the wheel over the home page's list, a notch at a time (towards the end, or with `up`
// towards the top), until the view of the page takes a finger; answers whether it does.
bool wheelIntoSight(PersonHomeViewController* page, UIView* view, bool up = false);

} // namespace personal_home_app
