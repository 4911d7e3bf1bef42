#include "foundation/common_framework/YbCommonFuncDevice.h"

YbCommonFuncDevice& YbCommonFuncDevice::getInstance()
{
    static YbCommonFuncDevice instance;
    return instance;
}
