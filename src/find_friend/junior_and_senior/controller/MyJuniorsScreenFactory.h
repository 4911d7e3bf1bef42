#pragma once

#include "platform/Installable.h"

class UIViewController;

// Makes the tutor's juniors list (`MyJuniorBrotherAndSisterViewController`), made with plain
// init: the sign-up form pushes it after a first sign-up and the welcome's entry opens at it for
// a tutor. The list comes with its own screen's work and installs the maker then; until then
// none is made, the form pushes nothing and the entry hands over none. Main thread.
class MyJuniorsScreenFactory : public platform::Installable<MyJuniorsScreenFactory> {
public:
    virtual ~MyJuniorsScreenFactory() = default;

    // A new juniors list for the caller to show; none before it exists.
    virtual UIViewController* createMyJuniorBrotherAndSisterViewController() { return nullptr; }
};
