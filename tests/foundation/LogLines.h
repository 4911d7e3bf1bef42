#pragma once

#include "testsupport/LogRecorder.h"

#include <QStringList>

// The lines a recorder saw at one level, in order.
inline QStringList linesAt(const testsupport::LogRecorder& log, platform::log::Level level)
{
    QStringList lines;
    for (const auto& record : log.records()) {
        if (record.level == level)
            lines.append(record.message);
    }
    return lines;
}

inline QStringList errorLines(const testsupport::LogRecorder& log)
{
    return linesAt(log, platform::log::Level::Error);
}
