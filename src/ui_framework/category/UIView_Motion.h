#pragma once

class UIView;

// Turns the view endlessly, once a second, under the animation key "RotateAnimation"; a view
// already turning keeps its one animation.
void startRotate(UIView* view);
// Stops the turn; nothing for a view that does not turn.
void stopRotate(UIView* view);

enum ShakeDirection : int { ShakeDirectionHorizontal = 0, ShakeDirectionVertical = 1 };

// Shakes the view by `delta` points to and fro, each movement `speed` seconds, then puts it
// back; `times` 10 gives six movements, 1 to 2 give two, 3 gives three.
void shake(UIView* view, int times, qreal delta, double speed = 0.03, int direction = ShakeDirectionHorizontal);
