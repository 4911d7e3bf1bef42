#pragma once

#include "personal_home/MineTaskArea.h"

// The points module's task row of the me tab, installed at start-up: the chain
// TasksListCellHandler in front of MyTaskCellHandler, and a task service of the me tab's own
// for its MyTaskInfo.
class MyTaskArea : public MineTaskArea {
public:
    std::unique_ptr<ZqBaseCellHandler> createCellHandler(UIViewController* mine) override;
    std::unique_ptr<Loader> createLoader() override;
};
