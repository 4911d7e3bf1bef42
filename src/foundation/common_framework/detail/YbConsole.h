#pragma once

#include <QString>

namespace yb_detail {

// Writes one line to the process's console (stderr), as the older framework prints its
// diagnostics that bypass its logger.
void printToConsole(const QString& line);

} // namespace yb_detail
