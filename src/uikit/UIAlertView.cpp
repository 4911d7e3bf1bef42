#include "uikit/UIAlertView.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITextField.h"
#include "uikit/detail/Keyboard.h"

namespace {

constexpr qreal kCardWidth = 270;
constexpr qreal kPadding = 16;
constexpr qreal kButtonHeight = 44;
constexpr qreal kFieldHeight = 26;
constexpr double kAnimationDuration = 0.2;
const QColor kCardColor(248, 248, 248);

} // namespace

UIAlertView::UIAlertView(const QString& title, const QString& message, UIAlertViewDelegate* delegate,
                         const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
    : m_title(title), m_message(message),
      m_card(new UIView), m_titleLabel(new UILabel), m_messageLabel(new UILabel)
{
    setDelegate(delegate);
    m_card->setBackgroundColor(kCardColor);
    m_card->layer()->setCornerRadius(7);
    m_card->setClipsToBounds(true);
    addSubview(m_card);
    m_titleLabel->setFont(UIFont::boldSystemFontOfSize(17));
    m_messageLabel->setFont(UIFont::systemFontOfSize(13));
    for (UILabel* label : {m_titleLabel, m_messageLabel}) {
        label->setNumberOfLines(0);
        label->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
        label->setTextAlignment(NSTextAlignment::Center);
        m_card->addSubview(label);
    }
    if (!cancelButtonTitle.isEmpty())
        m_buttons.setCancelIndex(m_buttons.add(cancelButtonTitle));
    for (const QString& other : otherButtonTitles)
        m_buttons.add(other);
    rebuild();
}

UIAlertView::~UIAlertView()
{
    setDelegate(nullptr);
}

UIAlertViewDelegate::~UIAlertViewDelegate()
{
    for (UIAlertView* alert : std::as_const(m_alerts))
        alert->m_delegate = nullptr;
}

void UIAlertView::setDelegate(UIAlertViewDelegate* delegate)
{
    if (m_delegate)
        m_delegate->m_alerts.removeOne(this);
    m_delegate = delegate;
    if (m_delegate)
        m_delegate->m_alerts.append(this);
}

void UIAlertView::setTitle(const QString& title)
{
    m_title = title;
    rebuild();
}

void UIAlertView::setMessage(const QString& message)
{
    m_message = message;
    rebuild();
}

void UIAlertView::setAlertViewStyle(UIAlertViewStyle style)
{
    m_style = style;
    rebuild();
}

UITextField* UIAlertView::textFieldAtIndex(int index) const
{
    return index >= 0 && index < m_fields.size() ? m_fields[index] : nullptr;
}

// Makes the card's labels, fields and buttons match the present texts and style.
void UIAlertView::rebuild()
{
    m_titleLabel->setText(m_title);
    m_messageLabel->setText(m_message);
    const int wantedFields = m_style == UIAlertViewStyle::Default ? 0 : m_style == UIAlertViewStyle::LoginAndPasswordInput ? 2 : 1;
    while (m_fields.size() > wantedFields)
        delete m_fields.takeLast();
    while (m_fields.size() < wantedFields) {
        auto* field = new UITextField;
        field->setBorderStyle(UITextBorderStyle::Line);
        field->setFont(UIFont::systemFontOfSize(13));
        field->layer()->setBorderColor(detail::AlertButtons::separatorColor());
        field->setBackgroundColor(Qt::white);
        field->addAction(UIControlEvent::EditingChanged, [this](UIControl*, UIEvent*) { updateFirstOtherButton(); });
        m_card->addSubview(field);
        m_fields << field;
    }
    for (int i = 0; i < m_fields.size(); ++i) {
        const bool password = m_style == UIAlertViewStyle::SecureTextInput || (m_style == UIAlertViewStyle::LoginAndPasswordInput && i == 1);
        m_fields[i]->setSecureTextEntry(password);
    }
    m_buttons.rebuildViews(17, m_card, m_card, [this](int index) { buttonPressed(index); });
    updateFirstOtherButton();
    setNeedsLayout();
}

int UIAlertView::defaultButtonIndex() const
{
    return numberOfButtons() == 1 ? 0 : firstOtherButtonIndex();
}

void UIAlertView::updateFirstOtherButton()
{
    const int first = firstOtherButtonIndex();
    if (first < 0 || first >= m_buttons.views().size() || m_fields.isEmpty())
        return;
    m_buttons.views()[first]->setEnabled(!m_delegate || m_delegate->alertViewShouldEnableFirstOtherButton(this));
}

void UIAlertView::layoutSubviews()
{
    const qreal inner = kCardWidth - 2 * kPadding;
    qreal y = kPadding + 4;
    for (UILabel* label : {m_titleLabel, m_messageLabel}) {
        if (label->text().isEmpty()) {
            label->setFrame(QRectF());
            continue;
        }
        const QSizeF size = label->sizeThatFits(QSizeF(inner, 0));
        label->setFrame(QRectF(kPadding, y, inner, size.height()));
        y += size.height() + 4;
    }
    for (UITextField* field : std::as_const(m_fields)) {
        y += 6;
        field->setFrame(QRectF(kPadding, y, inner, kFieldHeight));
        y += kFieldHeight;
    }
    y += kPadding;
    // Two buttons side by side, cancel on the left; otherwise a column with cancel last.
    const QList<UIButton*>& buttons = m_buttons.views();
    const QList<UIView*>& separators = m_buttons.separators();
    const int cancelIndex = m_buttons.cancelIndex();
    QList<int> order;
    for (int i = 0; i < buttons.size(); ++i) {
        if (i != cancelIndex)
            order << i;
    }
    if (cancelIndex >= 0)
        (buttons.size() == 2 ? order.prepend(cancelIndex) : order.append(cancelIndex));
    if (buttons.size() == 2) {
        for (int slot = 0; slot < 2; ++slot) {
            const int i = order[slot];
            buttons[i]->setFrame(QRectF(slot * kCardWidth / 2, y, kCardWidth / 2, kButtonHeight));
            separators[i]->setFrame(slot == 0 ? QRectF(0, y, kCardWidth, 0.5) : QRectF(kCardWidth / 2, y, 0.5, kButtonHeight));
        }
        y += kButtonHeight;
    } else {
        for (int i : std::as_const(order)) {
            separators[i]->setFrame(QRectF(0, y, kCardWidth, 0.5));
            buttons[i]->setFrame(QRectF(0, y, kCardWidth, kButtonHeight));
            y += kButtonHeight;
        }
    }
    const QRectF screen = bounds();
    // With text inputs the card stays in the space the keyboard leaves.
    const qreal availableHeight = m_fields.isEmpty() ? screen.height() : detail::Keyboard::shownFrame().top();
    m_card->setBounds(QRectF(0, 0, kCardWidth, y));
    m_card->setCenter(QPointF(screen.center().x(), std::round(availableHeight / 2)));
}

void UIAlertView::show()
{
    if (!present())
        return;
    layoutIfNeeded();
    if (!m_fields.isEmpty())
        m_fields.first()->becomeFirstResponder();
    m_card->setAlpha(0);
    m_card->setTransform(QTransform::fromScale(1.2, 1.2));
    QPointer<UIAlertView> self(this);
    UIView::animate(kAnimationDuration, [this] {
        m_card->setAlpha(1);
        m_card->setTransform(QTransform());
    }, [self](bool) {
        if (self && self->isVisible() && self->m_delegate)
            self->m_delegate->didPresentAlertView(self);
    });
}

void UIAlertView::notifyWillPresent()
{
    if (m_delegate)
        m_delegate->willPresentAlertView(this);
}

void UIAlertView::notifyClicked(int index)
{
    if (m_delegate)
        m_delegate->clickedButtonAtIndex(this, index);
}

void UIAlertView::notifyWillDismiss(int index)
{
    if (m_delegate)
        m_delegate->willDismissWithButtonIndex(this, index);
    endEditing(true);
}

void UIAlertView::notifyDidDismiss(int index)
{
    if (m_delegate)
        m_delegate->didDismissWithButtonIndex(this, index);
}

void UIAlertView::animateAway(std::function<void()> done)
{
    UIView::animate(kAnimationDuration, [this] { m_card->setAlpha(0); }, [done](bool) { done(); });
}
