#pragma once

// The frame edges, sizes, screen positions and orientation sizes are the SDK's.
#include "foundation_sdk/ui/ZEBViewFrame.h"

// For a coming rotation to `orientation`: the frame's width when the orientation and the
// present one are both landscape or both portrait, its height otherwise.
qreal orientationWidth(const UIView* view, int orientation);
// The frame's width for a landscape orientation, its height for a portrait one.
qreal orientationHeight(const UIView* view, int orientation);
