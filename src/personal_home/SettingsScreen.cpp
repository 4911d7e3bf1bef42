#include "personal_home/SettingsScreen.h"

#include "platform/Log.h"

UIViewController* SettingsScreen::createSettingsViewController()
{
    LOG_INFO("no settings screen is installed");
    return nullptr;
}
