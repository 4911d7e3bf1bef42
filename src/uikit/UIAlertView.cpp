#include "uikit/UIAlertView.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITextField.h"
#include "uikit/detail/AlertPresenter.h"
#include "uikit/detail/Keyboard.h"

namespace {

constexpr qreal kCardWidth = 270;
constexpr qreal kPadding = 16;
constexpr qreal kButtonHeight = 44;
constexpr qreal kFieldHeight = 26;
constexpr double kAnimationDuration = 0.2;
const QColor kCardColor(248, 248, 248);
const QColor kSeparatorColor(0, 0, 0, 40);

} // namespace

UIAlertView::UIAlertView(const QString& title, const QString& message, UIAlertViewDelegate* delegate,
                         const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
    : UIView(UIScreen::mainScreen()->bounds()), m_title(title), m_message(message), m_delegate(delegate),
      m_card(new UIView), m_titleLabel(new UILabel), m_messageLabel(new UILabel)
{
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
    if (!cancelButtonTitle.isEmpty()) {
        m_buttonTitles << cancelButtonTitle;
        m_cancelIndex = 0;
    }
    m_buttonTitles << otherButtonTitles;
    rebuild();
}

UIAlertView::~UIAlertView() = default;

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

int UIAlertView::addButtonWithTitle(const QString& title)
{
    m_buttonTitles << title;
    rebuild();
    return int(m_buttonTitles.size()) - 1;
}

QString UIAlertView::buttonTitleAtIndex(int index) const
{
    return m_buttonTitles.value(index);
}

void UIAlertView::setCancelButtonIndex(int index)
{
    m_cancelIndex = index >= 0 && index < m_buttonTitles.size() ? index : -1;
    rebuild();
}

int UIAlertView::firstOtherButtonIndex() const
{
    for (int i = 0; i < m_buttonTitles.size(); ++i) {
        if (i != m_cancelIndex)
            return i;
    }
    return -1;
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
        field->layer()->setBorderColor(kSeparatorColor);
        field->setBackgroundColor(Qt::white);
        field->addAction(UIControlEvent::EditingChanged, [this](UIControl*, UIEvent*) { updateFirstOtherButton(); });
        m_card->addSubview(field);
        m_fields << field;
    }
    for (int i = 0; i < m_fields.size(); ++i) {
        const bool password = m_style == UIAlertViewStyle::SecureTextInput || (m_style == UIAlertViewStyle::LoginAndPasswordInput && i == 1);
        m_fields[i]->setSecureTextEntry(password);
    }
    for (UIButton* b : std::as_const(m_buttons))
        delete b;
    m_buttons.clear();
    for (UIView* s : std::as_const(m_separators))
        delete s;
    m_separators.clear();
    for (int i = 0; i < m_buttonTitles.size(); ++i) {
        auto* button = new UIButton(UIButtonType::System);
        button->setTitle(m_buttonTitles[i], UIControlStateFlag::Normal);
        button->titleLabel()->setFont(i == m_cancelIndex ? UIFont::boldSystemFontOfSize(17) : UIFont::systemFontOfSize(17));
        button->addAction(UIControlEvent::TouchUpInside, [this, i](UIControl*, UIEvent*) { buttonPressed(i); });
        m_card->addSubview(button);
        m_buttons << button;
        auto* separator = new UIView;
        separator->setBackgroundColor(kSeparatorColor);
        m_card->addSubview(separator);
        m_separators << separator;
    }
    updateFirstOtherButton();
    setNeedsLayout();
}

void UIAlertView::updateFirstOtherButton()
{
    const int first = firstOtherButtonIndex();
    if (first < 0 || first >= m_buttons.size() || m_fields.isEmpty())
        return;
    m_buttons[first]->setEnabled(!m_delegate || m_delegate->alertViewShouldEnableFirstOtherButton(this));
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
    QList<int> order;
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (i != m_cancelIndex)
            order << i;
    }
    if (m_cancelIndex >= 0)
        (m_buttons.size() == 2 ? order.prepend(m_cancelIndex) : order.append(m_cancelIndex));
    if (m_buttons.size() == 2) {
        for (int slot = 0; slot < 2; ++slot) {
            const int i = order[slot];
            m_buttons[i]->setFrame(QRectF(slot * kCardWidth / 2, y, kCardWidth / 2, kButtonHeight));
            m_separators[i]->setFrame(slot == 0 ? QRectF(0, y, kCardWidth, 0.5) : QRectF(kCardWidth / 2, y, 0.5, kButtonHeight));
        }
        y += kButtonHeight;
    } else {
        for (int i : std::as_const(order)) {
            m_separators[i]->setFrame(QRectF(0, y, kCardWidth, 0.5));
            m_buttons[i]->setFrame(QRectF(0, y, kCardWidth, kButtonHeight));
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
    if (m_visible)
        return;
    m_visible = true;
    if (m_delegate)
        m_delegate->willPresentAlertView(this);
    detail::AlertPresenter::instance().present(this);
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
        if (self && self->m_visible && self->m_delegate)
            self->m_delegate->didPresentAlertView(self);
    });
}

void UIAlertView::buttonPressed(int index)
{
    if (!m_visible || m_dismissing)
        return;
    QPointer<UIAlertView> self(this);
    if (m_delegate)
        m_delegate->clickedButtonAtIndex(this, index);
    if (self)
        dismissWithClickedButtonIndex(index, true);
}

void UIAlertView::dismissWithClickedButtonIndex(int index, bool animated)
{
    if (!m_visible || m_dismissing)
        return;
    m_dismissing = true;
    if (m_delegate)
        m_delegate->willDismissWithButtonIndex(this, index);
    endEditing(true);
    QPointer<UIAlertView> self(this);
    auto finish = [self, index] {
        if (!self)
            return;
        self->m_visible = false;
        UIAlertViewDelegate* delegate = self->m_delegate;
        detail::AlertPresenter::instance().dismiss(self);
        if (delegate)
            delegate->didDismissWithButtonIndex(self, index);
    };
    if (!animated) {
        finish();
        return;
    }
    UIView::animate(kAnimationDuration, [this] { m_card->setAlpha(0); }, [finish](bool) { finish(); });
}
