#include "uikit/UIBarButtonItem.h"

#include "uikit/UIView.h"

namespace {

// The titles the system items show (the platform draws some of them as symbols).
QString systemTitle(UIBarButtonSystemItem item)
{
    switch (item) {
    case UIBarButtonSystemItem::Done:
        return QStringLiteral("完成");
    case UIBarButtonSystemItem::Cancel:
        return QStringLiteral("取消");
    case UIBarButtonSystemItem::Edit:
        return QStringLiteral("编辑");
    case UIBarButtonSystemItem::Save:
        return QStringLiteral("存储");
    case UIBarButtonSystemItem::Add:
        return QStringLiteral("＋");
    case UIBarButtonSystemItem::Compose:
        return QStringLiteral("撰写");
    case UIBarButtonSystemItem::Reply:
        return QStringLiteral("回复");
    case UIBarButtonSystemItem::Action:
        return QStringLiteral("分享");
    case UIBarButtonSystemItem::Organize:
        return QStringLiteral("整理");
    case UIBarButtonSystemItem::Bookmarks:
        return QStringLiteral("书签");
    case UIBarButtonSystemItem::Search:
        return QStringLiteral("搜索");
    case UIBarButtonSystemItem::Refresh:
        return QStringLiteral("刷新");
    case UIBarButtonSystemItem::Stop:
        return QStringLiteral("停止");
    case UIBarButtonSystemItem::Camera:
        return QStringLiteral("相机");
    case UIBarButtonSystemItem::Trash:
        return QStringLiteral("删除");
    case UIBarButtonSystemItem::Play:
        return QStringLiteral("▶");
    case UIBarButtonSystemItem::Pause:
        return QStringLiteral("❚❚");
    case UIBarButtonSystemItem::Rewind:
        return QStringLiteral("◀◀");
    case UIBarButtonSystemItem::FastForward:
        return QStringLiteral("▶▶");
    case UIBarButtonSystemItem::FlexibleSpace:
    case UIBarButtonSystemItem::FixedSpace:
        break;
    }
    return {};
}

} // namespace

UIBarButtonItem::UIBarButtonItem(const QString& title, UIBarButtonItemStyle style, Action action)
    : m_title(title), m_style(style), m_action(std::move(action))
{
}

UIBarButtonItem::UIBarButtonItem(const UIImage& image, UIBarButtonItemStyle style, Action action)
    : m_image(image), m_style(style), m_action(std::move(action))
{
}

UIBarButtonItem::UIBarButtonItem(UIBarButtonSystemItem item, Action action)
    : m_title(systemTitle(item)), m_system(item), m_action(std::move(action))
{
    if (item == UIBarButtonSystemItem::Done)
        m_style = UIBarButtonItemStyle::Done;
}

UIBarButtonItem::UIBarButtonItem(UIView* customView) : m_customView(customView)
{
}

UIBarButtonItem::~UIBarButtonItem()
{
    if (m_customView && !m_customView->superview())
        delete m_customView.data();
}

UIView* UIBarButtonItem::customView() const
{
    return m_customView.data();
}

bool UIBarButtonItem::isSpace() const
{
    return isSystemItem(UIBarButtonSystemItem::FlexibleSpace) || isSystemItem(UIBarButtonSystemItem::FixedSpace);
}

void UIBarButtonItem::setTitle(const QString& title)
{
    m_title = title;
    changed();
}

void UIBarButtonItem::setImage(const UIImage& image)
{
    m_image = image;
    changed();
}

void UIBarButtonItem::setStyle(UIBarButtonItemStyle style)
{
    m_style = style;
    changed();
}

void UIBarButtonItem::setWidth(qreal width)
{
    m_width = width;
    changed();
}

void UIBarButtonItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    changed();
}

void UIBarButtonItem::setTintColor(const QColor& color)
{
    m_tintColor = color;
    changed();
}

void UIBarButtonItem::trigger()
{
    if (m_enabled && m_action)
        m_action(this);
}

void UIBarButtonItem::changed()
{
    if (m_changed)
        m_changed();
}
