#pragma once

#include <QString>

// The older framework's device utility. It reports no device id: the framework identifies
// nothing by device.
class YbCommonFuncDevice {
public:
    static YbCommonFuncDevice& getInstance();

    QString getDeviceID() const { return {}; }

private:
    YbCommonFuncDevice() = default;
};
