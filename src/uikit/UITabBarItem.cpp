#include "uikit/UITabBarItem.h"

UITabBarItem::UITabBarItem(const QString& title, const UIImage& image, const UIImage& selectedImage)
    : m_title(title), m_image(image), m_selectedImage(selectedImage)
{
}

void UITabBarItem::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    changed();
}

void UITabBarItem::setImage(const UIImage& image)
{
    m_image = image;
    changed();
}

void UITabBarItem::setSelectedImage(const UIImage& image)
{
    m_selectedImage = image;
    changed();
}

void UITabBarItem::setBadgeValue(const QString& value)
{
    if (value == m_badgeValue)
        return;
    m_badgeValue = value;
    changed();
}

void UITabBarItem::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    changed();
}

void UITabBarItem::setImageInsets(const UIEdgeInsets& insets)
{
    m_imageInsets = insets;
    changed();
}

void UITabBarItem::setTitlePositionAdjustment(const QPointF& offset)
{
    m_titleOffset = offset;
    changed();
}

void UITabBarItem::setTitleTextAttributes(std::optional<QFont> font, const QColor& color, UIControlState state)
{
    TitleAttributes& attributes = state.testFlag(UIControlStateFlag::Selected) ? m_selectedTitle : m_normalTitle;
    attributes.font = std::move(font);
    attributes.color = color;
    changed();
}

const UITabBarItem::TitleAttributes& UITabBarItem::attributesFor(UIControlState state) const
{
    return state.testFlag(UIControlStateFlag::Selected) ? m_selectedTitle : m_normalTitle;
}

std::optional<QFont> UITabBarItem::titleFont(UIControlState state) const
{
    // A selected title keeps the normal font unless it has its own.
    const auto& own = attributesFor(state);
    return own.font ? own.font : m_normalTitle.font;
}

QColor UITabBarItem::titleColor(UIControlState state) const
{
    return attributesFor(state).color;
}

void UITabBarItem::changed()
{
    if (m_changed)
        m_changed();
}
