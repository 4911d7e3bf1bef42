#pragma once

#include "uikit/UIImage.h"

#include <QString>

namespace ui_framework::detail {

// A skin picture by file name ("topnav_back_normal.png"), the "@2x" file preferred; a null
// image when there is none. Goes through the image search path the application sets up, so
// the shell's appearance manager can take over the lookup without the callers changing.
UIImage skinImageNamed(const QString& name);

} // namespace ui_framework::detail
