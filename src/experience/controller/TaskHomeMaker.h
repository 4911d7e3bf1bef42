#pragma once

#include "experience/controller/TaskHomeScreen.h"

// The task home's maker for the me tab's task row: a new task home with its handler chain.
// Installed at start-up by the points module. Main thread.
class TaskHomeMaker : public TaskHomeScreen {
public:
    UIViewController* createTaskViewController() override;
};
