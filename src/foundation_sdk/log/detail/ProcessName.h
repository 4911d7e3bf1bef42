#pragma once

#include <QString>

namespace zeb::detail {

// The name the process is known by in its log lines and files: the application's name when one
// is set, else the program's file name.
QString processName();

} // namespace zeb::detail
