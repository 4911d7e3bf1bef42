#pragma once

#include "app_center/AppMsgScreenMaker.h"

// Makes the message screen of one application with the chain of cell handlers of the
// application's type, linked and given the screen. Main thread.
class AppMsgScreenFactory final : public AppMsgScreenMaker {
public:
    // The type of the plain applications: their messages and cards.
    static constexpr quint32 kGenericAppType = 0;
    // The application-message type whose rows are the base handler's alone.
    static constexpr quint32 kBaseRowsAppType = 16;

    // Installs this factory as the application centre's maker of message screens and the chain
    // of the types the centre serves itself. At start-up, with the other modules' chains.
    static void install();

    UIViewController* createAppMsgControllerWithAppId(std::uint32_t appId, const QString& appCode) override;
};
