#include "uikit/UIActionSheet.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITouch.h"
#include "uikit/detail/AlertPresenter.h"

namespace {

constexpr qreal kMargin = 8;
constexpr qreal kRowHeight = 44;
constexpr double kSlideDuration = 0.3;
const QColor kGroupColor(248, 248, 248);
const QColor kSheetSeparator(0, 0, 0, 40);
const QColor kDestructiveColor(255, 59, 48);

} // namespace

UIActionSheet::UIActionSheet(const QString& title, UIActionSheetDelegate* delegate, const QString& cancelButtonTitle,
                             const QString& destructiveButtonTitle, const QStringList& otherButtonTitles)
    : UIView(UIScreen::mainScreen()->bounds()), m_title(title), m_delegate(delegate), m_panel(new UIView),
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
    if (!destructiveButtonTitle.isEmpty()) {
        m_destructiveIndex = 0;
        m_buttonTitles << destructiveButtonTitle;
    }
    m_buttonTitles << otherButtonTitles;
    if (!cancelButtonTitle.isEmpty()) {
        m_cancelIndex = int(m_buttonTitles.size());
        m_buttonTitles << cancelButtonTitle;
    }
    rebuild();
}

int UIActionSheet::addButtonWithTitle(const QString& title)
{
    m_buttonTitles << title;
    rebuild();
    return int(m_buttonTitles.size()) - 1;
}

QString UIActionSheet::buttonTitleAtIndex(int index) const
{
    return m_buttonTitles.value(index);
}

void UIActionSheet::setCancelButtonIndex(int index)
{
    m_cancelIndex = index >= 0 && index < m_buttonTitles.size() ? index : -1;
    rebuild();
}

int UIActionSheet::firstOtherButtonIndex() const
{
    for (int i = 0; i < m_buttonTitles.size(); ++i) {
        if (i != m_cancelIndex && i != m_destructiveIndex)
            return i;
    }
    return -1;
}

void UIActionSheet::rebuild()
{
    for (UIButton* b : std::as_const(m_buttons))
        delete b;
    m_buttons.clear();
    for (UIView* s : std::as_const(m_separators))
        delete s;
    m_separators.clear();
    for (int i = 0; i < m_buttonTitles.size(); ++i) {
        auto* button = new UIButton(UIButtonType::System);
        button->setTitle(m_buttonTitles[i], UIControlStateFlag::Normal);
        button->titleLabel()->setFont(i == m_cancelIndex ? UIFont::boldSystemFontOfSize(20) : UIFont::systemFontOfSize(20));
        if (i == m_destructiveIndex)
            button->setTitleColor(kDestructiveColor, UIControlStateFlag::Normal);
        button->addAction(UIControlEvent::TouchUpInside, [this, i](UIControl*, UIEvent*) { buttonPressed(i); });
        (i == m_cancelIndex ? m_cancelGroup : m_panel)->addSubview(button);
        m_buttons << button;
        auto* separator = new UIView;
        separator->setBackgroundColor(kSheetSeparator);
        m_panel->addSubview(separator);
        m_separators << separator;
    }
    setNeedsLayout();
}

qreal UIActionSheet::panelHeight() const
{
    const qreal width = bounds().width() - 2 * kMargin;
    qreal height = m_title.isEmpty() ? 0 : m_titleLabel->sizeThatFits(QSizeF(width - 2 * kMargin, 0)).height() + 2 * 14;
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (i != m_cancelIndex)
            height += kRowHeight;
    }
    return height;
}

void UIActionSheet::layoutSubviews()
{
    const QRectF screen = bounds();
    const qreal width = screen.width() - 2 * kMargin;
    const bool hasCancel = m_cancelIndex >= 0;
    const qreal cancelHeight = hasCancel ? kRowHeight : 0;
    const qreal height = panelHeight();
    qreal bottom = screen.bottom() - kMargin;
    if (hasCancel) {
        m_cancelGroup->setFrame(QRectF(kMargin, bottom - cancelHeight, width, cancelHeight));
        m_buttons[m_cancelIndex]->setFrame(QRectF(0, 0, width, kRowHeight));
        m_separators[m_cancelIndex]->setFrame(QRectF());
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
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (i == m_cancelIndex)
            continue;
        if (y > 0)
            m_separators[i]->setFrame(QRectF(0, y, width, 0.5));
        m_buttons[i]->setFrame(QRectF(0, y, width, kRowHeight));
        y += kRowHeight;
    }
}

QRectF UIActionSheet::panelFrame() const
{
    return m_panel->frame() | (m_cancelIndex >= 0 ? m_cancelGroup->frame() : m_panel->frame());
}

void UIActionSheet::showInView(UIView*)
{
    if (m_visible)
        return;
    m_visible = true;
    if (m_delegate)
        m_delegate->willPresentActionSheet(this);
    detail::AlertPresenter::instance().present(this);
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
        if (self && self->m_visible && self->m_delegate)
            self->m_delegate->didPresentActionSheet(self);
    });
}

void UIActionSheet::touchesEnded(const QList<UITouch*>& touches, UIEvent*)
{
    // A tap on the dimmed screen outside the sheet.
    if (touches.isEmpty() || panelFrame().contains(touches.first()->locationInView(this)))
        return;
    if (m_cancelIndex >= 0)
        buttonPressed(m_cancelIndex);
}

void UIActionSheet::buttonPressed(int index)
{
    if (!m_visible || m_dismissing)
        return;
    QPointer<UIActionSheet> self(this);
    if (m_delegate)
        m_delegate->clickedButtonAtIndex(this, index);
    if (self)
        dismissWithClickedButtonIndex(index, true);
}

void UIActionSheet::dismissWithClickedButtonIndex(int index, bool animated)
{
    if (!m_visible || m_dismissing)
        return;
    m_dismissing = true;
    if (m_delegate)
        m_delegate->willDismissWithButtonIndex(this, index);
    QPointer<UIActionSheet> self(this);
    auto finish = [self, index] {
        if (!self)
            return;
        self->m_visible = false;
        UIActionSheetDelegate* delegate = self->m_delegate;
        detail::AlertPresenter::instance().dismiss(self);
        if (delegate)
            delegate->didDismissWithButtonIndex(self, index);
    };
    if (!animated) {
        finish();
        return;
    }
    const qreal drop = bounds().height() - panelFrame().top();
    UIView::animate(kSlideDuration, 0, UIViewAnimationOption::CurveEaseIn, [this, drop] {
        for (UIView* group : {m_panel, m_cancelGroup})
            group->setCenter(group->center() + QPointF(0, drop));
    }, [finish](bool) { finish(); });
}
