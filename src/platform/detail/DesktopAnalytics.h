#pragma once

#include "platform/Analytics.h"

namespace platform::detail {

// Analytics to the log: one info line per event, one warning per error report.
class DesktopAnalytics final : public Analytics {
public:
    void event(const QString& name) override;
    void reportError(const QString& identifier, const QString& message, const QString& reason) override;
};

} // namespace platform::detail
