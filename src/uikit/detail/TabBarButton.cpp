#include "uikit/detail/TabBarButton.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIFont.h"

#include <QPainter>

namespace detail {

namespace {

constexpr qreal kTabTitleHeight = 13;
constexpr qreal kTabTitleBottomMargin = 2;
constexpr qreal kTabBadgeHeight = 18;
const QColor kTabNormalTitleColor(146, 146, 146);
const QColor kTabBadgeColor(255, 59, 48);

QFont badgeFont()
{
    return UIFont::systemFontOfSize(13);
}

} // namespace

TabBarButton::TabBarButton(UITabBarItemPtr item, QColor selectedColor)
    : m_item(std::move(item)), m_selectedColor(std::move(selectedColor))
{
    setBackgroundColor(Qt::transparent);
    setEnabled(m_item->isEnabled());
}

void TabBarButton::setSelectedColor(const QColor& color)
{
    m_selectedColor = color;
    update();
}

QRectF TabBarButton::imageRect(const UIImage& image) const
{
    const QRectF b = bounds();
    const QSizeF size = image.size();
    const qreal imageArea = b.height() - kTabTitleHeight - kTabTitleBottomMargin;
    const QRectF natural(b.center().x() - size.width() / 2, b.top() + (imageArea - size.height()) / 2 + 1, size.width(),
                         size.height());
    return m_item->imageInsets().inset(natural);
}

QRectF TabBarButton::badgeRect() const
{
    const QString badge = m_item->badgeValue();
    if (badge.isEmpty())
        return {};
    const qreal textWidth = NSStringSizeWithFont(badge, badgeFont()).width();
    const qreal width = std::max(kTabBadgeHeight, textWidth + 10);
    const UIImage& image = m_item->image();
    const qreal imageRight = image.isNull() ? bounds().center().x() + 6 : imageRect(image).right();
    return QRectF(std::min(imageRight - 6, bounds().right() - width), bounds().top() + 2, width, kTabBadgeHeight);
}

void TabBarButton::drawRect(QPainter& painter, const QRectF&)
{
    const UIControlState state = isSelected() ? UIControlState(UIControlStateFlag::Selected) : UIControlState();
    const UIImage& image = isSelected() && !m_item->selectedImage().isNull() ? m_item->selectedImage() : m_item->image();
    if (!image.isNull())
        image.drawInRect(painter, imageRect(image), isEnabled() ? 1.0 : 0.4);

    if (!m_item->title().isEmpty()) {
        NSTextLayout::Options options;
        options.font = m_item->titleFont(state).value_or(UIFont::systemFontOfSize(10));
        options.alignment = NSTextAlignment::Center;
        options.lineBreakMode = NSLineBreakMode::ByTruncatingTail;
        options.numberOfLines = 1;
        options.width = bounds().width();
        const NSTextLayout layout(m_item->title(), options);
        QColor color = m_item->titleColor(state);
        if (!color.isValid())
            color = isSelected() ? m_selectedColor : kTabNormalTitleColor;
        const QPointF origin = QPointF(bounds().left(), bounds().bottom() - kTabTitleBottomMargin - kTabTitleHeight) +
                               m_item->titlePositionAdjustment();
        layout.draw(painter, origin, color);
    }

    if (const QRectF badge = badgeRect(); !badge.isEmpty()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kTabBadgeColor);
        painter.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
        painter.restore();
        NSTextLayout::Options options;
        options.font = badgeFont();
        options.alignment = NSTextAlignment::Center;
        options.numberOfLines = 1;
        options.width = badge.width();
        const NSTextLayout layout(m_item->badgeValue(), options);
        layout.draw(painter, QPointF(badge.left(), badge.center().y() - layout.size().height() / 2), Qt::white);
    }
}

} // namespace detail
