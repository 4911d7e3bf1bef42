#pragma once

#include "group/filedisk/UIBase.h"

// The preview of one downloaded file (window type 3); `data` of its parameter is the file.
class UIFileRead : public UIBase {
};
