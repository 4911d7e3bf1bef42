#include "uikit/UITabBar.h"

#include "uikit/detail/TabBarButton.h"

#include <QPainter>

namespace {

constexpr qreal kTabBarHeight = 49;

} // namespace

UITabBar::UITabBar(const QRectF& frame) : UIView(frame)
{
    setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleTopMargin);
}

UITabBar::~UITabBar()
{
    for (const auto& item : std::as_const(m_items))
        item->setChangeHandler({});
}

void UITabBar::setItems(const QList<UITabBarItemPtr>& items)
{
    for (const auto& item : std::as_const(m_items))
        item->setChangeHandler({});
    m_items = items;
    for (const auto& item : std::as_const(m_items)) {
        UITabBarItem* raw = item.get();
        item->setChangeHandler([this, raw] {
            if (UIView* button = viewForItem(raw)) {
                static_cast<detail::TabBarButton*>(button)->setEnabled(raw->isEnabled());
                button->update();
            }
        });
    }
    const bool keepsSelection = std::any_of(m_items.begin(), m_items.end(), [this](const auto& i) { return i.get() == m_selected; });
    if (!keepsSelection)
        m_selected = nullptr;
    rebuild();
}

void UITabBar::setSelectedItem(UITabBarItem* item)
{
    m_selected = item;
    for (detail::TabBarButton* button : std::as_const(m_buttons))
        button->setSelected(button->item().get() == item);
    update();
}

void UITabBar::setBackgroundImage(const UIImage& image)
{
    m_backgroundImage = image;
    update();
}

void UITabBar::setSelectionIndicatorImage(const UIImage& image)
{
    m_selectionIndicatorImage = image;
    update();
}

void UITabBar::setShadowImage(const UIImage& image)
{
    m_shadowImage = image;
    m_hasShadowImage = true;
    update();
}

void UITabBar::setBarTintColor(const QColor& color)
{
    m_barTintColor = color;
    update();
}

UIView* UITabBar::viewForItem(const UITabBarItem* item) const
{
    for (detail::TabBarButton* button : m_buttons) {
        if (button->item().get() == item)
            return button;
    }
    return nullptr;
}

void UITabBar::rebuild()
{
    for (detail::TabBarButton* button : std::as_const(m_buttons))
        delete button;
    m_buttons.clear();
    qsizetype index = 0;
    for (const auto& item : std::as_const(m_items)) {
        auto* button = new detail::TabBarButton(item, tintColor());
        button->setSelected(item.get() == m_selected);
        UITabBarItem* raw = item.get();
        button->addAction(UIControlEvent::TouchUpInside, [this, raw](UIControl*, UIEvent*) {
            if (m_tapHandler)
                m_tapHandler(raw);
        });
        // Below the views the application added.
        insertSubview(button, index++);
        m_buttons << button;
    }
    setNeedsLayout();
    update();
}

QSizeF UITabBar::sizeThatFits(const QSizeF& size) const
{
    return QSizeF(size.width() > 0 ? size.width() : bounds().width(), kTabBarHeight);
}

void UITabBar::layoutSubviews()
{
    if (m_buttons.isEmpty())
        return;
    const QRectF b = bounds();
    const qreal width = b.width() / qreal(m_buttons.size());
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setFrame(QRectF(b.left() + width * qreal(i), b.top(), width, b.height()));
}

void UITabBar::tintColorDidChange()
{
    for (detail::TabBarButton* button : std::as_const(m_buttons))
        button->setSelectedColor(tintColor());
}

void UITabBar::drawRect(QPainter& painter, const QRectF& rect)
{
    const QRectF b = bounds();
    if (!m_backgroundImage.isNull())
        m_backgroundImage.drawInRect(painter, b);
    else
        painter.fillRect(rect, m_barTintColor.isValid() ? m_barTintColor : QColor(247, 247, 247));
    if (!m_selectionIndicatorImage.isNull()) {
        if (UIView* selected = viewForItem(m_selected))
            m_selectionIndicatorImage.drawInRect(painter, selected->frame());
    }
    if (!m_hasShadowImage)
        painter.fillRect(QRectF(b.left(), b.top(), b.width(), 0.5), QColor(0, 0, 0, 76));
    else if (!m_shadowImage.isNull())
        m_shadowImage.drawInRect(painter, QRectF(b.left(), b.top(), b.width(), m_shadowImage.size().height()));
}
