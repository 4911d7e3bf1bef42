#pragma once

#include "platform/Installable.h"

#include <cstdint>

// The floating sign-in button as the home page sees it: the application shell, which owns the
// button, installs its manager at start-up; until it does there is no button and the home page
// changes nothing. Main thread.
class FloatingButton : public platform::Installable<FloatingButton> {
public:
    static constexpr std::int64_t kSignInStyle = 1;

    virtual ~FloatingButton() = default;
    // Whether the button's manager exists; never by default.
    virtual bool exists() const { return false; }
    // Shows the button in the style (making the manager); nothing by default.
    virtual void setSuspendButtonStyle(std::int64_t /*style*/) {}
    // Removes the manager and its button; nothing by default.
    virtual void destroy() {}
};
