#include "uikit/detail/AlertButtons.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace detail {

namespace {

const QColor kDestructiveColor(255, 59, 48);

} // namespace

QColor AlertButtons::separatorColor()
{
    return QColor(0, 0, 0, 40);
}

int AlertButtons::add(const QString& title)
{
    m_titles << title;
    return count() - 1;
}

void AlertButtons::setCancelIndex(int index)
{
    m_cancelIndex = index >= 0 && index < count() ? index : -1;
}

int AlertButtons::firstOtherIndex() const
{
    for (int i = 0; i < count(); ++i) {
        if (i != m_cancelIndex && i != m_destructiveIndex)
            return i;
    }
    return -1;
}

void AlertButtons::rebuildViews(qreal fontSize, UIView* container, UIView* cancelContainer,
                                const std::function<void(int)>& pressed)
{
    qDeleteAll(m_views);
    m_views.clear();
    qDeleteAll(m_separators);
    m_separators.clear();
    for (int i = 0; i < count(); ++i) {
        auto* button = new UIButton(UIButtonType::System);
        button->setTitle(m_titles[i], UIControlStateFlag::Normal);
        button->titleLabel()->setFont(i == m_cancelIndex ? UIFont::boldSystemFontOfSize(fontSize)
                                                          : UIFont::systemFontOfSize(fontSize));
        if (i == m_destructiveIndex)
            button->setTitleColor(kDestructiveColor, UIControlStateFlag::Normal);
        button->addAction(UIControlEvent::TouchUpInside, [pressed, i](UIControl*, UIEvent*) { pressed(i); });
        (i == m_cancelIndex ? cancelContainer : container)->addSubview(button);
        m_views << button;
        auto* separator = new UIView;
        separator->setBackgroundColor(separatorColor());
        container->addSubview(separator);
        m_separators << separator;
    }
}

} // namespace detail
