#include "secondary/detail/SecondaryTexts.h"

#include "platform/Bundle.h"

namespace secondary_detail {

QString secondaryText(const QString& key)
{
    return platform::localizedString(key, QStringLiteral("Secondary"));
}

} // namespace secondary_detail
