#pragma once

#include "platform/Installable.h"

class UIViewController;

// The settings screen as the me tab sees it: its settings button pushes what this makes. The
// application shell, which owns the settings screens, installs its maker at start-up; until it
// does there is no settings screen and the button does nothing.
class SettingsScreen : public platform::Installable<SettingsScreen> {
public:
    virtual ~SettingsScreen() = default;
    // A new settings screen for the caller to push (it takes it); none by default. Main thread.
    virtual UIViewController* createSettingsViewController();
};
