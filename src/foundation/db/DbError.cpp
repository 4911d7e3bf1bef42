#include "foundation/db/DbError.h"

namespace dberror {

platform::Error make(int code, const QString& message)
{
    return platform::Error::make(kDomain, code, message);
}

} // namespace dberror
