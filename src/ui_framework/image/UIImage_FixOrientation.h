#pragma once

#include "uikit/UIImage.h"

// How a bitmap is stored relative to the way it is meant to be seen, numbered as the platform
// numbers them (a camera's portrait shot is stored turned, "Right").
enum class UIImageOrientation : int {
    Up = 0,
    Down = 1,          // turned 180 degrees
    Left = 2,          // shown turned a quarter counter-clockwise
    Right = 3,         // shown turned a quarter clockwise
    UpMirrored = 4,
    DownMirrored = 5,
    LeftMirrored = 6,
    RightMirrored = 7,
};

// The image redrawn upright as if its bitmap were stored in `orientation`; Up answers it unchanged.
// The result keeps the image's scale.
UIImage fixAsOrientation(const UIImage& image, UIImageOrientation orientation);
