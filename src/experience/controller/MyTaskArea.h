#pragma once

#include "personal_home/MineTaskArea.h"

// The points module's task area of the me tab, installed at start-up: a MyTaskAreaViewController
// made a child of the me screen.
class MyTaskArea : public MineTaskArea {
public:
    UIView* createTaskArea(UIViewController* mine, qreal width) override;
};
