#pragma once

#include "group/filedisk/UIBase.h"

// The choice of a local file (window type 4); `data` of its parameter is the folder listed first.
class UIFileSelect : public UIBase {
};
