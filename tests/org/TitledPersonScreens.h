#pragma once

// Chat and home-page screens titled after what opened them ("chat 5 unit 0", "home 5 ''"), for
// tests of the rows and lists that open them.
#include "im/ChatScreenFactory.h"
#include "im/IMInterface.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/UIViewController.h"

#include <QString>

namespace orgrows {

inline UIViewController* titled(const QString& title)
{
    auto* screen = new UIViewController;
    screen->setTitle(title);
    return screen;
}

class TitledChats : public ChatScreenFactory {
public:
    UIViewController* createChatController(std::uint64_t uid, std::uint64_t unitId) override
    {
        return titled(QStringLiteral("chat %1 unit %2").arg(uid).arg(unitId));
    }
};

class TitledHomes : public PersonalHomeInterfaceInstance {
public:
    UIViewController* createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString& name) override
    {
        return titled(QStringLiteral("home %1 '%2'").arg(uid).arg(name));
    }
};

// Registers the IM module with the titled chats and the titled home pages.
inline void installTitledPersonScreens()
{
    InterfaceFactory& registry = InterfaceFactory::factory();
    IMInterface::registerInterface(registry);
    registry.registerCreator(InterfaceFactory::kPersonalHomeInterface, [] { return std::make_shared<TitledHomes>(); });
    ChatScreenFactory::install(std::make_shared<TitledChats>());
}

} // namespace orgrows
