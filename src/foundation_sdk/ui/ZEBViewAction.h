#pragma once

#include <functional>

class UIView;

// Runs the block when the view is tapped (main thread). The first call adds a tap recogniser
// to the view and keeps it; later calls only replace the block. Both live as long as the view.
void zeb_setTapActionWithBlock(UIView* view, std::function<void()> block);
// The same with a long press; the block runs when the press begins.
void zeb_setLongPressActionWithBlock(UIView* view, std::function<void()> block);
