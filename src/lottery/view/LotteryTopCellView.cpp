#include "lottery/view/LotteryTopCellView.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "user/view/AvatarWithUid.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kLabelHeight = 30;
constexpr qreal kLabelTop = 3;
constexpr qreal kFirstLabelX = 40;
constexpr qreal kTrailingSpace = 8;

// The theme's lottery colours (the colour theme lives in the shell, above this module): the
// department, grade and day in the title colour, the winner's name in the name colour. A new
// cell starts with the same ones.
const QColor kTitleColor(Qt::white);
const QColor kEntryNameColor(Qt::yellow);

UILabel* entryLabel(const QColor& color)
{
    auto* label = new UILabel();
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(color);
    return label;
}

} // namespace

LotteryTopCellView::LotteryTopCellView()
{
    // An entry moves two points every tenth of a second and changes only when it takes the next
    // winner: kept as one picture, it is copied at each step rather than drawn again.
    layer()->setShouldRasterize(true);
    m_photo = new UIImageView(QRectF(5, 5, 26, 26));
    addSubview(m_photo);
    m_organization = entryLabel(kTitleColor);
    m_name = entryLabel(kEntryNameColor);
    m_level = entryLabel(kTitleColor);
    m_date = entryLabel(kTitleColor);
    for (UILabel* label : {m_organization, m_name, m_level, m_date})
        addSubview(label);
}

void LotteryTopCellView::setContentWithElementContent(const QVariantMap& entry, const LotteryEntryWidths& widths)
{
    setAvatarWithUid(m_photo, entry.value(u"uid"_s).toULongLong());
    qreal x = kFirstLabelX;
    const std::pair<UILabel*, QString> labels[] = {
        {m_organization, u"organization"_s}, {m_name, u"name"_s}, {m_level, u"level"_s}, {m_date, u"Date"_s}};
    for (const auto& [label, key] : labels) {
        label->setText(entry.value(key).toString());
        label->setFrame(QRectF(x, kLabelTop, widths.value(key), kLabelHeight));
        x = getPointX(label->frame());
    }
    const QRectF dateFrame = m_date->frame();
    setFrame(QRectF(0, frame().y(), dateFrame.x() + dateFrame.width() + kTrailingSpace, kLabelHeight));
}

void LotteryTopCellView::setFontColorToRed()
{
    m_organization->setTextColor(kTitleColor);
    m_level->setTextColor(kTitleColor);
    m_date->setTextColor(kTitleColor);
    m_name->setTextColor(kEntryNameColor);
}

qreal LotteryTopCellView::getPointX(const QRectF& frame)
{
    return frame.x() + frame.width() + 5;
}
