#pragma once

#include <QString>

#include <chrono>

// The seeded student both end-to-end programs log in as, the schoolmate whose birthday the
// backend keeps as today, and how long a step may take under a loaded machine's sanitizers.
namespace secondaryapp {

inline const QString kStudentAccount = QStringLiteral("zhanglei1");
inline const QString kStudentPassword = QStringLiteral("tv100001");
inline constexpr quint64 kWangGang = 100002;
inline constexpr std::chrono::seconds kPatience{60};

} // namespace secondaryapp
