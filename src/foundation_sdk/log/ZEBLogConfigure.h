#pragma once

#include "foundation_sdk/package/ZEBPackageConfigure.h"

#include <QtGlobal>

// The configuration of the log package. The set-up does not read the level: the log statements
// decide what is written.
class ZEBLogConfigure final : public ZEBPackageConfigure {
public:
    quint64 logLevel() const { return m_logLevel; }
    void setLogLevel(quint64 level) { m_logLevel = level; }

private:
    quint64 m_logLevel = 0;
};
