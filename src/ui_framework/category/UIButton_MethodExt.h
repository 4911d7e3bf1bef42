#pragma once

#include "uikit/UIControl.h"

#include <functional>

class UIButton;

// Insets the image so it shows as a centred square of the frame's shorter side; nothing for a
// button with an empty frame.
void scallingImageToSquare(UIButton* button);
// Adds the action to the button and, when given, to `other` for the same events.
void addTargetEx(UIButton* button, QObject* target, UIControlEvents events, const UIControl::Action& action,
                 UIControl* other);
// Hides or shows the button and, when given, `other` with it.
void setHiddenEx(UIButton* button, bool hidden, UIView* other);
// Runs `block` for the events; a later call replaces the block (it never runs twice).
void performBlock(UIButton* button, std::function<void()> block, UIControlEvents events);
// Runs the button's block, if any.
void invokeBlock(UIButton* button);
