#pragma once

#include <QString>

// The device as the servers are told about it: its hardware model in a short display form,
// and the operating system's name and version. On the desktop the model is the machine's
// product name when the firmware reports a plausible one, else "Desktop".
QString deviceModelShortName();
QString systemName();
QString systemVersion();
