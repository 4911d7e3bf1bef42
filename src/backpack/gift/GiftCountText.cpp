#include "backpack/gift/GiftCountText.h"

#include "backpack/gift/BackpackStrings.h"

#include "platform/Format.h"

#include <QColor>

namespace backpack_gift {

NSAttributedString giftCountText(const QString& label, std::int64_t count)
{
    const QString digits = QString::number(count);
    const QString text = platform::format(u"%@：%td", label, count);
    NSAttributedString attributed(text);
    const qsizetype at = text.indexOf(digits);
    if (at >= 0)
        attributed.addForegroundColor(QColor(0x33, 0x99, 0x00), NSRange{at, digits.size()});
    return attributed;
}

NSAttributedString giftCountText(std::int64_t count)
{
    return giftCountText(backpackText(QStringLiteral("SendGiftViewController_label_title_GiftNum")), count);
}

} // namespace backpack_gift
