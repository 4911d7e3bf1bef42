#pragma once

#include "platform/Installable.h"

#include <QString>

#include <cstdint>

class UIViewController;

// Makes the message screen of one application. The screen and the rows of its messages are
// built above the chat screens, which this module sits below, so the library that builds them
// installs its maker at start-up; until then no message screen is made. Main thread.
class AppMsgScreenMaker : public platform::Installable<AppMsgScreenMaker> {
public:
    virtual ~AppMsgScreenMaker() = default;

    // A new screen with the chain of cell handlers of the application's type, for the caller to
    // push and own; none without the library.
    virtual UIViewController* createAppMsgControllerWithAppId(std::uint32_t /*appId*/, const QString& /*appCode*/)
    {
        return nullptr;
    }
};
