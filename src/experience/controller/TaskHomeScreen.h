#pragma once

#include "platform/Installable.h"

#include <memory>

class UIViewController;
class ZqBaseCellHandler;

// How the me tab's task row opens the task home: the task home installs its maker; until it
// does there is none and the row opens nothing. Main thread.
class TaskHomeScreen : public platform::Installable<TaskHomeScreen> {
public:
    virtual ~TaskHomeScreen() = default;
    // A new task home for the caller to push and own, its rows served by cellHandlerChain();
    // none by default.
    virtual UIViewController* createTaskViewController() { return nullptr; }

    // The task home's handler chain: the empty-list row in front of today's task rows, both
    // serving `screen`.
    static std::unique_ptr<ZqBaseCellHandler> cellHandlerChain(UIViewController* screen);
};
