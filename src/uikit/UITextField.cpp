#include "uikit/UITextField.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIFont.h"
#include "uikit/UITouch.h"
#include "uikit/detail/EditorMouse.h"
#include "uikit/detail/LineEditor.h"
#include "uikit/detail/TypedTextGuard.h"

#include "platform/NotificationCenter.h"

#include <QPainter>
#include <QSignalBlocker>

namespace {

const QColor kPlaceholderColor(199, 199, 205);
constexpr qreal kClearButtonSize = 19;

qreal horizontalInset(UITextBorderStyle style)
{
    switch (style) {
    case UITextBorderStyle::RoundedRect:
        return 7;
    case UITextBorderStyle::Line:
    case UITextBorderStyle::Bezel:
        return 2;
    case UITextBorderStyle::None:
        break;
    }
    return 0;
}


} // namespace

UITextField::UITextField(const QRectF& frame)
    : UIControl(frame), m_font(UIFont::systemFontOfSize(17)), m_editor(new detail::LineEditor(this))
{
    m_editor->setParent(this);
    m_editor->setFont(m_font);
    m_editor->hide();
    setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    QObject::connect(m_editor, &QLineEdit::textEdited, m_editor, [this](const QString& t) { editorTextEdited(t); });
    QObject::connect(m_editor, &QLineEdit::returnPressed, m_editor, [this] { editorReturnPressed(); });
}

UITextField::~UITextField()
{
    if (isFirstResponder())
        UIView::resignFirstResponder();
}

void UITextField::setText(const QString& text)
{
    m_text = text;
    {
        const QSignalBlocker block(m_editor);
        m_editor->setText(text);
    }
    m_guard.remember(text, {int(text.size()), 0});
    update();
}

void UITextField::setPlaceholder(const QString& placeholder)
{
    m_placeholder = NSAttributedString(placeholder);
    update();
}

void UITextField::setAttributedPlaceholder(const NSAttributedString& placeholder)
{
    m_placeholder = placeholder;
    update();
}

void UITextField::setFont(const QFont& font)
{
    m_font = font;
    m_editor->setFont(font);
    update();
}

void UITextField::setTextColor(const QColor& color)
{
    m_textColor = color;
    QPalette p = m_editor->palette();
    p.setColor(QPalette::Text, color);
    m_editor->setPalette(p);
    update();
}

void UITextField::setTextAlignment(NSTextAlignment alignment)
{
    m_alignment = alignment;
    m_editor->setAlignment((NSTextAlignmentToQt(alignment) | Qt::AlignVCenter));
    update();
}

void UITextField::setBorderStyle(UITextBorderStyle style)
{
    m_borderStyle = style;
    if (style == UITextBorderStyle::RoundedRect) {
        layer()->setCornerRadius(5);
        if (backgroundColor().alpha() == 0)
            setBackgroundColor(QColor(Qt::white));
    }
    setNeedsLayout();
    update();
}

void UITextField::setBackground(const UIImage& image)
{
    m_background = image;
    update();
}

void UITextField::setClearButtonMode(UITextFieldViewMode mode)
{
    m_clearButtonMode = mode;
    setNeedsLayout();
    update();
}

void UITextField::setLeftView(UIView* view)
{
    if (m_leftView && m_leftView != view)
        delete m_leftView;
    m_leftView = view;
    if (view)
        addSubview(view);
    setNeedsLayout();
}

void UITextField::setLeftViewMode(UITextFieldViewMode mode)
{
    m_leftViewMode = mode;
    setNeedsLayout();
}

void UITextField::setRightView(UIView* view)
{
    if (m_rightView && m_rightView != view)
        delete m_rightView;
    m_rightView = view;
    if (view)
        addSubview(view);
    setNeedsLayout();
}

void UITextField::setRightViewMode(UITextFieldViewMode mode)
{
    m_rightViewMode = mode;
    setNeedsLayout();
}

void UITextField::setSecureTextEntry(bool secure)
{
    UITextInputTraits::setSecureTextEntry(secure);
    m_editor->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
    update();
}

QString UITextField::markedText() const
{
    return m_editor->preedit();
}

NSRange UITextField::selectedRange() const
{
    if (m_editor->hasSelectedText())
        return {m_editor->selectionStart(), m_editor->selectionLength()};
    return {m_editor->cursorPosition(), 0};
}

void UITextField::setSelectedRange(NSRange range)
{
    m_editor->setSelection(int(range.location), int(range.length));
}

bool UITextField::showsInMode(UITextFieldViewMode mode) const
{
    switch (mode) {
    case UITextFieldViewMode::Never:
        return false;
    case UITextFieldViewMode::WhileEditing:
        return m_editing;
    case UITextFieldViewMode::UnlessEditing:
        return !m_editing;
    case UITextFieldViewMode::Always:
        return true;
    }
    return false;
}

bool UITextField::clearButtonVisible() const
{
    return showsInMode(m_clearButtonMode) && !m_text.isEmpty();
}

// MARK: rectangles

QRectF UITextField::borderRectForBounds(const QRectF& bounds) const
{
    return bounds;
}

QRectF UITextField::leftViewRectForBounds(const QRectF& bounds) const
{
    if (!m_leftView)
        return QRectF();
    const QSizeF s = m_leftView->bounds().size();
    return QRectF(bounds.left(), bounds.top() + (bounds.height() - s.height()) / 2, s.width(), s.height());
}

QRectF UITextField::rightViewRectForBounds(const QRectF& bounds) const
{
    if (!m_rightView)
        return QRectF();
    const QSizeF s = m_rightView->bounds().size();
    return QRectF(bounds.right() - s.width(), bounds.top() + (bounds.height() - s.height()) / 2, s.width(), s.height());
}

QRectF UITextField::clearButtonRectForBounds(const QRectF& bounds) const
{
    qreal right = bounds.right() - 6;
    if (m_rightView && showsInMode(m_rightViewMode))
        right -= m_rightView->bounds().width();
    return QRectF(right - kClearButtonSize, bounds.top() + (bounds.height() - kClearButtonSize) / 2, kClearButtonSize,
                  kClearButtonSize);
}

QRectF UITextField::textRectForBounds(const QRectF& bounds) const
{
    const qreal inset = horizontalInset(m_borderStyle);
    qreal left = bounds.left() + inset, right = bounds.right() - inset;
    if (m_leftView && showsInMode(m_leftViewMode))
        left = std::max(left, leftViewRectForBounds(bounds).right());
    if (m_rightView && showsInMode(m_rightViewMode))
        right = std::min(right, rightViewRectForBounds(bounds).left());
    if (clearButtonVisible())
        right = std::min(right, clearButtonRectForBounds(bounds).left() - 2);
    return QRectF(left, bounds.top(), std::max<qreal>(0, right - left), bounds.height());
}

QRectF UITextField::placeholderRectForBounds(const QRectF& bounds) const
{
    return textRectForBounds(bounds);
}

QRectF UITextField::editingRectForBounds(const QRectF& bounds) const
{
    return textRectForBounds(bounds);
}

// MARK: drawing

void UITextField::layoutSubviews()
{
    const QRectF b = bounds();
    if (m_leftView) {
        m_leftView->setFrame(leftViewRectForBounds(b));
        m_leftView->setHidden(!showsInMode(m_leftViewMode));
    }
    if (m_rightView) {
        m_rightView->setFrame(rightViewRectForBounds(b));
        m_rightView->setHidden(!showsInMode(m_rightViewMode));
    }
    m_editor->setGeometry(widgetRectForBoundsRect(editingRectForBounds(b)));
}

void UITextField::drawTextInRect(QPainter& painter, const QRectF& rect)
{
    QString shown = m_text;
    if (isSecureTextEntry())
        shown = QString(m_text.size(), QChar(0x25CF));
    painter.setFont(m_font);
    painter.setPen(m_textColor);
    const QString elided = QFontMetricsF(m_font).elidedText(shown, Qt::ElideRight, rect.width());
    painter.drawText(rect, int((NSTextAlignmentToQt(m_alignment) | Qt::AlignVCenter)), elided);
}

void UITextField::drawPlaceholderInRect(QPainter& painter, const QRectF& rect)
{
    NSTextLayout::Options options;
    options.font = m_font;
    options.alignment = m_alignment;
    options.numberOfLines = 1;
    options.lineBreakMode = NSLineBreakMode::ByTruncatingTail;
    options.width = rect.width();
    const NSTextLayout layout(m_placeholder, options);
    layout.draw(painter, QPointF(rect.left(), rect.top() + (rect.height() - layout.size().height()) / 2), kPlaceholderColor);
}

void UITextField::drawRect(QPainter& painter, const QRectF& rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF border = borderRectForBounds(rect);
    if (!m_background.isNull()) {
        m_background.drawInRect(painter, border);
    } else {
        switch (m_borderStyle) {
        case UITextBorderStyle::Line:
            painter.setPen(QPen(Qt::black, 1));
            painter.drawRect(border.adjusted(0.5, 0.5, -0.5, -0.5));
            break;
        case UITextBorderStyle::Bezel:
            painter.setPen(QPen(QColor(128, 128, 128), 1));
            painter.drawRect(border.adjusted(0.5, 0.5, -0.5, -0.5));
            painter.setPen(QPen(QColor(200, 200, 200), 1));
            painter.drawLine(border.topLeft() + QPointF(1.5, 1.5), border.topRight() + QPointF(-1.5, 1.5));
            break;
        case UITextBorderStyle::RoundedRect:
            painter.setPen(QPen(QColor(204, 204, 204), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(border.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
            break;
        case UITextBorderStyle::None:
            break;
        }
    }
    painter.setBrush(Qt::NoBrush);
    if (m_text.isEmpty() && markedText().isEmpty()) {
        if (!m_placeholder.isEmpty())
            drawPlaceholderInRect(painter, placeholderRectForBounds(rect));
    } else if (!m_editing) {
        drawTextInRect(painter, textRectForBounds(rect));
    }
    if (clearButtonVisible()) {
        const QRectF r = clearButtonRectForBounds(rect);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(142, 142, 147));
        painter.drawEllipse(r);
        painter.setPen(QPen(Qt::white, 1.5));
        const QRectF cross = r.adjusted(6, 6, -6, -6);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
    }
}

QSizeF UITextField::sizeThatFits(const QSizeF& size) const
{
    return QSizeF(size.width(), std::ceil(UIFont::lineHeight(m_font)) + (m_borderStyle == UITextBorderStyle::None ? 0 : 13));
}

// MARK: editing

bool UITextField::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder() || !window())
        return false;
    if (m_delegate && !m_delegate->textFieldShouldBeginEditing(this))
        return false;
    if (!UIView::becomeFirstResponder())
        return false;
    m_editing = true;
    if (m_clearsOnBeginEditing && !m_text.isEmpty())
        setText(QString());
    detail::noteEditingBegan(this);
    layoutSubviews();
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
    m_editor->end(false);
    m_guard.remember(m_text, {int(m_text.size()), 0});
    update();
    if (m_delegate)
        m_delegate->textFieldDidBeginEditing(this);
    sendActionsForControlEvents(UIControlEvent::EditingDidBegin);
    platform::NotificationCenter::defaultCenter().post(UITextFieldTextDidBeginEditingNotification, {}, {}, this);
    return true;
}

bool UITextField::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    if (m_delegate && !m_delegate->textFieldShouldEndEditing(this))
        return false;
    UIView::resignFirstResponder();
    m_editing = false;
    m_editor->clearFocus();
    m_editor->hide();
    setNeedsLayout();
    update();
    if (m_delegate)
        m_delegate->textFieldDidEndEditing(this);
    sendActionsForControlEvents(UIControlEvent::EditingDidEnd);
    platform::NotificationCenter::defaultCenter().post(UITextFieldTextDidEndEditingNotification, {}, {}, this);
    return true;
}

void UITextField::editorAboutToHandleInput()
{
    const int start = m_editor->hasSelectedText() ? m_editor->selectionStart() : m_editor->cursorPosition();
    m_guard.remember(m_text, {start, int(m_editor->selectionLength())});
}

void UITextField::editorTextEdited(const QString& edited)
{
    const auto [range, replacement] = m_guard.describe(edited);
    if (m_delegate && !m_delegate->shouldChangeCharactersInRange(this, range, replacement)) {
        // Refused: back to the text and selection before the edit.
        const QSignalBlocker block(m_editor);
        m_editor->setText(m_text);
        const auto before = m_guard.selectionBefore();
        if (before.length > 0)
            m_editor->setSelection(before.start, before.length);
        else
            m_editor->setCursorPosition(before.start);
        return;
    }
    m_text = edited;
    textChangedByUser();
}

void UITextField::textChangedByUser()
{
    const int cursor = m_editor->cursorPosition();
    m_guard.remember(m_text, {cursor, 0});
    update();
    sendActionsForControlEvents(UIControlEvent::EditingChanged);
    platform::NotificationCenter::defaultCenter().post(UITextFieldTextDidChangeNotification, {}, {}, this);
}

void UITextField::editorPreeditChanged()
{
    update();
    // The composition is part of what the user sees typed, so its changes are announced as
    // text changes (markedText() tells them apart from committed text).
    if (m_editing)
        platform::NotificationCenter::defaultCenter().post(UITextFieldTextDidChangeNotification, {}, {}, this);
}

void UITextField::editorReturnPressed()
{
    QPointer<UITextField> self(this);
    const bool handled = !m_delegate || m_delegate->textFieldShouldReturn(this);
    if (self && handled)
        sendActionsForControlEvents(UIControlEvent::EditingDidEndOnExit);
}

void UITextField::clearText()
{
    if (m_delegate && !m_delegate->textFieldShouldClear(this))
        return;
    setText(QString());
    textChangedByUser();
}

// MARK: touches

void UITextField::forwardMouse(QEvent::Type type, const UITouch* touch)
{
    if (!m_editing || !m_editor->isVisible())
        return;
    const QPoint inWidget = widgetRectForBoundsRect(QRectF(touch->locationInView(this), QSizeF(1, 1))).topLeft();
    detail::sendTouchAsMouse(this, m_editor, type, inWidget);
}

void UITextField::touchesBegan(const QList<UITouch*>& touches, UIEvent* event)
{
    UIControl::touchesBegan(touches, event);
    if (touches.isEmpty())
        return;
    m_pressOnClearButton = clearButtonVisible() && clearButtonRectForBounds(bounds()).contains(touches.first()->locationInView(this));
    if (!m_pressOnClearButton)
        forwardMouse(QEvent::MouseButtonPress, touches.first());
}

void UITextField::touchesMoved(const QList<UITouch*>& touches, UIEvent* event)
{
    UIControl::touchesMoved(touches, event);
    if (!touches.isEmpty() && !m_pressOnClearButton)
        forwardMouse(QEvent::MouseMove, touches.first());
}

void UITextField::touchesEnded(const QList<UITouch*>& touches, UIEvent* event)
{
    QPointer<UITextField> self(this);
    UIControl::touchesEnded(touches, event);
    if (!self || touches.isEmpty() || !isEnabled())
        return;
    const UITouch* touch = touches.first();
    if (!bounds().contains(touch->locationInView(this)))
        return;
    if (m_pressOnClearButton) {
        m_pressOnClearButton = false;
        clearText();
        return;
    }
    if (!m_editing)
        becomeFirstResponder();
    else
        forwardMouse(QEvent::MouseButtonRelease, touch);
}
