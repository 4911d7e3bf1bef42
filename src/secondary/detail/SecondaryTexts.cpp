#include "secondary/detail/SecondaryTexts.h"

#include "platform/Bundle.h"

namespace secondary_detail {

QString secondaryText(const QString& key)
{
    return platform::localizedString(key, QStringLiteral("Secondary"));
}

} // namespace secondary_detail

#include "secondary/model/DealItem.h"

#include "platform/Format.h"
#include "uikit/UILabel.h"

#include <QFontMetricsF>

#include <cmath>

namespace secondary_detail {

QString priceText(float price)
{
    const float whole = std::trunc(price);
    if (std::fabs(price - whole) < 1.1920929e-7f)
        return platform::format(u"%i", static_cast<int>(whole));
    return platform::format(u"%g", price);
}

QString priceWithUnit(float price)
{
    return platform::format(u"%@%@", priceText(price), secondaryText(QStringLiteral("Secondary_DealDetailView_price_unit")));
}

QString statusText(std::int32_t status)
{
    switch (status) {
    case DealItem::kStatusDone:
        return secondaryText(QStringLiteral("Secondary_DealDetailView_status_done"));
    case DealItem::kStatusCancel:
        return secondaryText(QStringLiteral("Secondary_DealDetailView_status_cancel"));
    default:
        return QString();
    }
}

QColor statusColor(std::int32_t status, const QColor& onSale)
{
    switch (status) {
    case DealItem::kStatusDone:
        return QColor(255, 109, 24);
    case DealItem::kStatusCancel:
        return QColor(0xA5, 0xDB, 0x63);
    default:
        return onSale;
    }
}

qreal textWidthOf(const UILabel* label)
{
    return label->text().isEmpty() ? 0 : std::ceil(QFontMetricsF(label->font()).horizontalAdvance(label->text()));
}

} // namespace secondary_detail
