#include "uikit/UIActionSheet.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITouch.h"

namespace {

constexpr qreal kMargin = 8;
constexpr qreal kRowHeight = 44;
constexpr double kSlideDuration = 0.3;
const QColor kGroupColor(248, 248, 248);

} // namespace

UIActionSheet::UIActionSheet(const QString& title, UIActionSheetDelegate* delegate, const QString& cancelButtonTitle,
                             const QString& destructiveButtonTitle, const QStringList& otherButtonTitles)
    : m_title(title), m_delegate(delegate), m_panel(new UIView),
      m_cancelGroup(new UIView), m_titleLabel(new UILabel)
{
    for (UIView* group : {m_panel, m_cancelGroup}) {
        group->setBackgroundColor(kGroupColor);
        group->layer()->setCornerRadius(4);
        group->setClipsToBounds(true);
        addSubview(group);
    }
    m_titleLabel->setFont(UIFont::systemFontOfSize(13));
    m_titleLabel->setTextColor(QColor(143, 143, 143));
    m_titleLabel->setTextAlignment(NSTextAlignment::Center);
    m_titleLabel->setNumberOfLines(0);
    m_titleLabel->setText(title);
    m_panel->addSubview(m_titleLabel);
    if (!destructiveButtonTitle.isEmpty())
        m_buttons.setDestructiveIndex(m_buttons.add(destructiveButtonTitle));
    for (const QString& other : otherButtonTitles)
        m_buttons.add(other);
    if (!cancelButtonTitle.isEmpty())
        m_buttons.setCancelIndex(m_buttons.add(cancelButtonTitle));
    rebuild();
}

void UIActionSheet::setDestructiveButtonIndex(int index)
{
    m_buttons.setDestructiveIndex(index);
    rebuild();
}

void UIActionSheet::rebuild()
{
    m_buttons.rebuildViews(20, m_panel, m_cancelGroup, [this](int index) { buttonPressed(index); });
    setNeedsLayout();
}

qreal UIActionSheet::panelHeight() const
{
    const qreal width = bounds().width() - 2 * kMargin;
    qreal height = m_title.isEmpty() ? 0 : m_titleLabel->sizeThatFits(QSizeF(width - 2 * kMargin, 0)).height() + 2 * 14;
    for (int i = 0; i < m_buttons.count(); ++i) {
        if (i != m_buttons.cancelIndex())
            height += kRowHeight;
    }
    return height;
}

void UIActionSheet::layoutSubviews()
{
    const QRectF screen = bounds();
    const qreal width = screen.width() - 2 * kMargin;
    const int cancelIndex = m_buttons.cancelIndex();
    const bool hasCancel = cancelIndex >= 0;
    const qreal cancelHeight = hasCancel ? kRowHeight : 0;
    const qreal height = panelHeight();
    qreal bottom = screen.bottom() - kMargin;
    if (hasCancel) {
        m_cancelGroup->setFrame(QRectF(kMargin, bottom - cancelHeight, width, cancelHeight));
        m_buttons.views()[cancelIndex]->setFrame(QRectF(0, 0, width, kRowHeight));
        m_buttons.separators()[cancelIndex]->setFrame(QRectF());
        bottom -= cancelHeight + kMargin;
    }
    m_cancelGroup->setHidden(!hasCancel);
    m_panel->setFrame(QRectF(kMargin, bottom - height, width, height));
    qreal y = 0;
    if (!m_title.isEmpty()) {
        const qreal h = m_titleLabel->sizeThatFits(QSizeF(width - 2 * kMargin, 0)).height();
        m_titleLabel->setFrame(QRectF(kMargin, 14, width - 2 * kMargin, h));
        y = h + 28;
    }
    for (int i = 0; i < m_buttons.count(); ++i) {
        if (i == cancelIndex)
            continue;
        if (y > 0)
            m_buttons.separators()[i]->setFrame(QRectF(0, y, width, 0.5));
        m_buttons.views()[i]->setFrame(QRectF(0, y, width, kRowHeight));
        y += kRowHeight;
    }
}

QRectF UIActionSheet::panelFrame() const
{
    return m_panel->frame() | (m_buttons.cancelIndex() >= 0 ? m_cancelGroup->frame() : m_panel->frame());
}

void UIActionSheet::showInView(UIView*)
{
    if (!present())
        return;
    layoutIfNeeded();
    // Slide up from below the screen.
    const qreal rise = bounds().height() - panelFrame().top();
    for (UIView* group : {m_panel, m_cancelGroup})
        group->setCenter(group->center() + QPointF(0, rise));
    QPointer<UIActionSheet> self(this);
    UIView::animate(kSlideDuration, 0, UIViewAnimationOption::CurveEaseOut, [this, rise] {
        for (UIView* group : {m_panel, m_cancelGroup})
            group->setCenter(group->center() - QPointF(0, rise));
    }, [self](bool) {
        if (self && self->isVisible() && self->m_delegate)
            self->m_delegate->didPresentActionSheet(self);
    });
}

void UIActionSheet::touchesEnded(const QList<UITouch*>& touches, UIEvent*)
{
    // A tap on the dimmed screen outside the sheet.
    if (touches.isEmpty() || panelFrame().contains(touches.first()->locationInView(this)))
        return;
    if (m_buttons.cancelIndex() >= 0)
        buttonPressed(m_buttons.cancelIndex());
}

void UIActionSheet::notifyWillPresent()
{
    if (m_delegate)
        m_delegate->willPresentActionSheet(this);
}

void UIActionSheet::notifyClicked(int index)
{
    if (m_delegate)
        m_delegate->clickedButtonAtIndex(this, index);
}

void UIActionSheet::notifyWillDismiss(int index)
{
    if (m_delegate)
        m_delegate->willDismissWithButtonIndex(this, index);
}

void UIActionSheet::notifyDidDismiss(int index)
{
    if (m_delegate)
        m_delegate->didDismissWithButtonIndex(this, index);
}

void UIActionSheet::animateAway(std::function<void()> done)
{
    const qreal drop = bounds().height() - panelFrame().top();
    UIView::animate(kSlideDuration, 0, UIViewAnimationOption::CurveEaseIn, [this, drop] {
        for (UIView* group : {m_panel, m_cancelGroup})
            group->setCenter(group->center() + QPointF(0, drop));
    }, [done](bool) { done(); });
}
