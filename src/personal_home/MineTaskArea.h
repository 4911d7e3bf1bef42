#pragma once

#include "platform/Installable.h"

#include <QtGlobal>

class UIView;
class UIViewController;

// The login user's tasks on the me tab, under the user's header. The points module installs
// the maker; until then there is no task area. Main thread.
class MineTaskArea : public platform::Installable<MineTaskArea> {
public:
    virtual ~MineTaskArea() = default;
    // A new task area `width` wide, whose height it chooses, for the me screen to place (it
    // takes it); none by default.
    virtual UIView* createTaskArea(UIViewController* /*mine*/, qreal /*width*/) { return nullptr; }
};
