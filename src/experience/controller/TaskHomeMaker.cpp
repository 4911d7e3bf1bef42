#include "experience/controller/TaskHomeMaker.h"

#include "experience/controller/TaskViewController.h"

UIViewController* TaskHomeMaker::createTaskViewController()
{
    auto* screen = ZqBaseViewController::create<TaskViewController>();
    screen->setCellHandler(TaskHomeScreen::cellHandlerChain(screen));
    return screen;
}
