#pragma once

#include <QString>

namespace platform {

// The analytics service: events named by a text (a screen's button, a tab change) and caught
// errors. Nothing leaves the machine: the desktop writes them to the log. Any thread.
class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void event(const QString& name) = 0;
    // A caught error: an identifier (where it was caught), its message and the exception's
    // reason.
    virtual void reportError(const QString& identifier, const QString& message, const QString& reason) = 0;
};

} // namespace platform
