#pragma once

#include "app_center/msgcell/AppMsgCellHandler.h"

#include <QtGlobal>

#include <functional>
#include <memory>

class AppMsgScreen;

// The cell-handler chains of the application-message screens, by application type. A module
// whose applications send messages installs the builder of its chain at start-up; the message
// screen's factory asks for the chain of the application it shows. Any thread.
namespace AppMsgCellHandlerChains {

using Builder = std::function<std::unique_ptr<AppMsgCellHandler>()>;

// Installs (or, with an empty builder, removes) the chain of the application type.
void install(quint32 appType, Builder builder);
// A new chain for the type, with the screen as every link's controller; none when no module
// installed one.
std::unique_ptr<AppMsgCellHandler> chainForAppType(quint32 appType, AppMsgScreen* screen);

} // namespace AppMsgCellHandlerChains
