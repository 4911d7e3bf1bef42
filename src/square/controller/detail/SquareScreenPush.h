#pragma once

#include "square/core/LifeSquareContract.h"

#include "ui_framework/category/UIViewController_Navigation.h"

// Pushes, animated, the screen the square's interface object makes with `make` (given the
// contract); nothing when there is no interface, no screen to push from, or the factory
// answers none (a screen not built yet, which the factory logs). Main thread.
template<typename Make>
void pushSquareScreen(UIViewController* from, Make make)
{
    const auto square = LifeSquareContract::lifeSquareInterface();
    if (!square || !from)
        return;
    if (UIViewController* screen = make(*square))
        zq_pushViewController(from, screen, true);
}
