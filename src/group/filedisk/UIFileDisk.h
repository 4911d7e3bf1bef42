#pragma once

#include "group/filedisk/UIBase.h"

// The group's files screen (window type 2). It reads the disk in use from the share context.
class UIFileDisk : public UIBase {
};
