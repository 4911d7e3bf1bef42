#include "foundation/common_framework/detail/YbConsole.h"

#include <cstdio>

namespace yb_detail {

void printToConsole(const QString& line)
{
    const QByteArray utf8 = line.toUtf8() + '\n';
    std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stderr);
    std::fflush(stderr);
}

} // namespace yb_detail
