#pragma once

#include "app_center/model/AppInfo.h"

class UIViewController;

// Clearing an application's stored messages from its settings screens: the confirmation, the
// deletion in the background, then a toast saying whether the store deleted them. Main thread.
namespace app_msg_clearing {

// The application's name, or the unknown-application text without a record.
QString appDisplayName(const AppInfoPtr& appInfo);
// Asks, then deletes the messages of the record's id and code. Does nothing without a record.
// The toast shows only while `screen` lives.
void confirmAndClear(const AppInfoPtr& appInfo, UIViewController* screen);

} // namespace app_msg_clearing
