#include "uikit/UIToolbar.h"

#include "uikit/detail/BarButtonView.h"

#include <QPainter>

namespace {

constexpr qreal kToolbarHeight = 44;
constexpr qreal kEdgeMargin = 12;
constexpr qreal kItemSpacing = 10;

} // namespace

UIToolbar::UIToolbar(const QRectF& frame) : UIView(frame)
{
    setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
}

UIToolbar::~UIToolbar()
{
    for (const auto& item : std::as_const(m_items))
        item->setChangeHandler({});
}

void UIToolbar::setItems(const QList<UIBarButtonItemPtr>& items)
{
    for (const auto& item : std::as_const(m_items))
        item->setChangeHandler({});
    m_items = items;
    for (const auto& item : std::as_const(m_items))
        item->setChangeHandler([this] { rebuild(); });
    rebuild();
}

void UIToolbar::setBarStyle(UIBarStyle style)
{
    m_barStyle = style;
    rebuild();
}

void UIToolbar::setBarTintColor(const QColor& color)
{
    m_barTintColor = color;
    update();
}

void UIToolbar::setBackgroundImage(const UIImage& image)
{
    m_backgroundImage = image;
    update();
}

UIView* UIToolbar::viewForItem(const UIBarButtonItem* item) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == item)
            return m_itemViews.value(i);
    }
    return nullptr;
}

void UIToolbar::rebuild()
{
    for (UIView* view : std::as_const(m_itemViews)) {
        if (!view)
            continue;
        const bool custom = std::any_of(m_items.begin(), m_items.end(), [view](const auto& i) { return i->customView() == view; });
        if (custom)
            view->removeFromSuperview(); // the item still owns it; added again below
        else
            delete view;
    }
    m_itemViews.clear();
    for (const auto& item : std::as_const(m_items)) {
        if (item->isSpace()) {
            m_itemViews << nullptr;
            continue;
        }
        if (UIView* custom = item->customView()) {
            addSubview(custom);
            m_itemViews << custom;
            continue;
        }
        UIView* button = detail::makeBarButtonView(item, m_barStyle == UIBarStyle::Black);
        addSubview(button);
        m_itemViews << button;
    }
    setNeedsLayout();
    update();
}

QSizeF UIToolbar::sizeThatFits(const QSizeF& size) const
{
    return QSizeF(size.width() > 0 ? size.width() : bounds().width(), kToolbarHeight);
}

void UIToolbar::layoutSubviews()
{
    const QRectF b = bounds();
    QList<qreal> widths;
    qreal used = 0;
    int flexible = 0;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const UIBarButtonItem& item = *m_items[i];
        qreal w = 0;
        if (item.isSystemItem(UIBarButtonSystemItem::FlexibleSpace))
            ++flexible;
        else if (item.isSystemItem(UIBarButtonSystemItem::FixedSpace))
            w = item.width();
        else if (item.width() > 0)
            w = item.width();
        else if (m_itemViews[i])
            w = m_itemViews[i] == item.customView() ? item.customView()->bounds().width()
                                                    : m_itemViews[i]->sizeThatFits(QSizeF()).width();
        widths << w;
        used += w;
    }
    const qreal spacing = m_items.size() > 1 ? kItemSpacing * qreal(m_items.size() - 1) : 0;
    const qreal free = std::max<qreal>(0, b.width() - 2 * kEdgeMargin - used - spacing);
    qreal x = b.left() + kEdgeMargin;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const qreal w = m_items[i]->isSystemItem(UIBarButtonSystemItem::FlexibleSpace) ? free / flexible : widths[i];
        if (UIView* view = m_itemViews[i]) {
            const qreal h = view == m_items[i]->customView() ? view->bounds().height() : b.height();
            view->setFrame(QRectF(x, b.top() + (b.height() - h) / 2, w, h));
        }
        x += w + kItemSpacing;
    }
}

void UIToolbar::drawRect(QPainter& painter, const QRectF& rect)
{
    if (!m_backgroundImage.isNull()) {
        m_backgroundImage.drawInRect(painter, rect);
        return;
    }
    QColor fill = m_barTintColor.isValid() ? m_barTintColor
                                           : (m_barStyle == UIBarStyle::Black ? QColor(20, 20, 20) : QColor(247, 247, 247));
    painter.fillRect(rect, fill);
    painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), 0.5), QColor(0, 0, 0, 76));
}
