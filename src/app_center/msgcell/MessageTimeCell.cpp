#include "app_center/msgcell/MessageTimeCell.h"

#include "foundation/category/DateExt.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {

constexpr qreal kTextFontSize = 12;
constexpr qreal kBackgroundPadding = 12;
constexpr qreal kBackgroundInset = 4;
constexpr qreal kDarkCornerRadius = 7;
constexpr qreal kDarkAlpha = 0.3;

} // namespace

MessageTimeCell::MessageTimeCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
    , m_textFont(UIFont::systemFontOfSize(kTextFontSize))
    , m_textLabelColor(defaultTextColor())
    , m_textLabelBackGroundView(new UIView(QRectF()))
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    textLabel()->setFont(m_textFont);
    textLabel()->setTextColor(m_textLabelColor);
    textLabel()->setTextAlignment(NSTextAlignment::Center);
    textLabel()->setBackgroundColor(Qt::transparent);
    setBackgroundColor(Qt::transparent);
    contentView()->addSubview(m_textLabelBackGroundView);
}

void MessageTimeCell::setDate(const QDateTime& date)
{
    if (date == m_date)
        return;
    m_date = date;
    textLabel()->setText(timeString());
    setNeedsLayout();
    setNeedsDisplay();
}

void MessageTimeCell::setTimeCellTextLabelBackgroundStyle(qint64 style)
{
    if (style == m_backgroundStyle)
        return;
    m_backgroundStyle = style;
    setNeedsLayout();
    setNeedsDisplay();
}

QString MessageTimeCell::timeString() const
{
    switch (m_timeCellType) {
    case DateWithoutTime:
        return DateExt::dateString1(m_date);
    case DateWithTime:
        return DateExt::dateString2(m_date);
    default:
        return {};
    }
}

void MessageTimeCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    textLabel()->setFont(m_textFont);
    const QRectF text = textLabel()->frame();
    const qreal textWidth = textLabel()->sizeThatFits(text.size()).width();
    const qreal height = std::max<qreal>(bounds().height() - kBackgroundInset, 0);
    const QPointF centre = text.center();
    m_textLabelBackGroundView->setFrame(
        QRectF(centre.x() - (textWidth + kBackgroundPadding) / 2, centre.y() - height / 2, textWidth + kBackgroundPadding, height));
    if (m_backgroundStyle == DarkRoundedBackground) {
        m_textLabelBackGroundView->setBackgroundColor(Qt::black);
        m_textLabelBackGroundView->layer()->setCornerRadius(kDarkCornerRadius);
        m_textLabelBackGroundView->setAlpha(kDarkAlpha);
        m_textLabelColor = Qt::white;
    } else {
        m_textLabelBackGroundView->setBackgroundColor(Qt::transparent);
        m_textLabelBackGroundView->layer()->setCornerRadius(0);
        m_textLabelBackGroundView->setAlpha(0);
        m_textLabelColor = defaultTextColor();
    }
    textLabel()->setTextColor(m_textLabelColor);
    textLabel()->superview()->bringSubviewToFront(textLabel());
}
