#include "foundation/category/OtherUnit.h"

#include "foundation/category/BundleExt.h"
#include "foundation/category/StringExt.h"

#include <QStringList>

namespace {

constexpr std::int64_t kLeastVersionNumber = 1000000;

} // namespace

QString OtherUnit::getLocAppVersion()
{
    return shortVersionString();
}

std::int64_t OtherUnit::getLocAppVersionInt()
{
    return versionNumber(getLocAppVersion());
}

std::int64_t OtherUnit::versionNumber(const QString& version)
{
    std::int64_t number = 0;
    for (const QString& part : version.split(QLatin1Char('.')))
        number = number * 100 + static_cast<std::int64_t>(unsignedLongLongValue(part));
    // Widening a 0 would never end: a version without any non-zero part stays 0.
    if (number <= 0)
        return 0;
    while (number < kLeastVersionNumber)
        number *= 100;
    return number;
}
