#include "experience/controller/TaskHomeScreen.h"

#include "experience/view/TaskCellHandler.h"
#include "experience/view/TaskEmptyCellHandler.h"

std::unique_ptr<ZqBaseCellHandler> TaskHomeScreen::cellHandlerChain(UIViewController* screen)
{
    return std::make_unique<TaskEmptyCellHandler>(screen, std::make_unique<TaskCellHandler>(screen, nullptr));
}
