#pragma once

#include <functional>

class QWidget;

// Runs `work` on the main thread once `window` has painted its first frame (on the turn of the
// event loop after that paint, so the frame is on screen first): the place for what a start
// needs soon but its first frame does not. Nothing runs while the window never paints.
void runAfterFirstFrame(QWidget* window, std::function<void()> work);
