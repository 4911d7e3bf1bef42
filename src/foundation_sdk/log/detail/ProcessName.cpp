#include "foundation_sdk/log/detail/ProcessName.h"

#include <QCoreApplication>

#include <cerrno>

namespace zeb::detail {

QString processName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QString::fromLocal8Bit(program_invocation_short_name) : name;
}

} // namespace zeb::detail
