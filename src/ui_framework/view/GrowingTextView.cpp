#include "ui_framework/view/GrowingTextView.h"

#include "uikit/UILabel.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

GrowingTextView::GrowingTextView(const QRectF& frame)
    : UIView(frame)
    , m_textView(new UITextView(bounds()))
    , m_placeholderLabel(new UILabel())
{
    m_textView->setBackgroundColor(Qt::transparent);
    m_textView->setDelegate(this);
    m_textView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    addSubview(m_textView);
    m_placeholderLabel->setTextColor(QColor(170, 170, 170));
    m_placeholderLabel->setBackgroundColor(Qt::transparent);
    m_placeholderLabel->setUserInteractionEnabled(false);
    addSubview(m_placeholderLabel);
}

GrowingTextView::~GrowingTextView()
{
    m_textView->setDelegate(nullptr);
}

QString GrowingTextView::text() const
{
    return m_textView->text();
}

// A text set in code is a change like a typed one, so the delegate keeps its counters and
// copies in step.
void GrowingTextView::setText(const QString& text)
{
    m_textView->setText(text);
    textViewDidChange(m_textView);
}

void GrowingTextView::setFont(const QFont& font)
{
    m_textView->setFont(font);
    m_placeholderLabel->setFont(font);
    setNeedsLayout();
}

void GrowingTextView::setTextAlignment(NSTextAlignment alignment)
{
    m_textView->setTextAlignment(alignment);
    m_placeholderLabel->setTextAlignment(alignment);
}

void GrowingTextView::setPlaceholder(const QString& placeholder)
{
    m_placeholderLabel->setText(placeholder);
    refreshPlaceholder();
}

QString GrowingTextView::placeholder() const
{
    return m_placeholderLabel->text();
}

void GrowingTextView::setMinNumberOfLines(int lines)
{
    m_minLines = std::max(1, lines);
    refreshHeight();
}

void GrowingTextView::setMaxNumberOfLines(int lines)
{
    m_maxLines = std::max(m_minLines, lines);
    refreshHeight();
}

void GrowingTextView::setMaxHeight(double height)
{
    m_maxHeight = std::max(0.0, height);
    refreshHeight();
}

void GrowingTextView::setReturnKeyType(UIReturnKeyType type)
{
    m_textView->setReturnKeyType(type);
}

bool GrowingTextView::isEditing() const
{
    return m_textView->isEditing();
}

bool GrowingTextView::becomeFirstResponder()
{
    return m_textView->becomeFirstResponder();
}

bool GrowingTextView::resignFirstResponder()
{
    return m_textView->resignFirstResponder();
}

bool GrowingTextView::isFirstResponder() const
{
    return m_textView->isFirstResponder();
}

void GrowingTextView::layoutSubviews()
{
    UIView::layoutSubviews();
    m_textView->setFrame(bounds());
    const UIEdgeInsets inset = m_textView->textContainerInset();
    m_placeholderLabel->setFrame(QRectF(inset.left + 4, inset.top, bounds().width() - inset.left - inset.right - 8,
                                        QFontMetricsF(m_textView->font()).lineSpacing()));
}

bool GrowingTextView::shouldChangeTextInRange(UITextView*, NSRange range, const QString& replacement)
{
    if (replacement == u"\n" && m_delegate && m_delegate->growingTextViewShouldReturn(this))
        return false;
    return !m_delegate || m_delegate->growingTextViewShouldChangeText(this, range, replacement);
}

void GrowingTextView::textViewDidChange(UITextView*)
{
    refreshPlaceholder();
    refreshHeight();
    if (m_delegate)
        m_delegate->growingTextViewDidChange(this);
}

void GrowingTextView::textViewDidChangeSelection(UITextView*)
{
    if (m_delegate)
        m_delegate->growingTextViewDidChangeSelection(this);
}

void GrowingTextView::textViewDidBeginEditing(UITextView*)
{
    if (m_delegate)
        m_delegate->growingTextViewDidBeginEditing(this);
}

void GrowingTextView::textViewDidEndEditing(UITextView*)
{
    if (m_delegate)
        m_delegate->growingTextViewDidEndEditing(this);
}

double GrowingTextView::heightForLines(int lines) const
{
    const UIEdgeInsets inset = m_textView->textContainerInset();
    return QFontMetricsF(m_textView->font()).lineSpacing() * lines + inset.top + inset.bottom;
}

// The height follows the text, within the least and most number of lines; the delegate hears
// of a change first.
void GrowingTextView::refreshHeight()
{
    const double least = heightForLines(m_minLines);
    double most = heightForLines(m_maxLines);
    if (m_maxHeight > 0)
        most = std::max(least, std::min(most, m_maxHeight));
    const double wanted = std::clamp(m_textView->contentHeight(), least, most);
    // Less than half a point is the text engine's rounding, not a change of lines.
    if (std::abs(wanted - frame().height()) < 0.5)
        return;
    if (m_delegate)
        m_delegate->growingTextViewWillChangeHeight(this, wanted);
    QRectF rect = frame();
    rect.setHeight(wanted);
    setFrame(rect);
}

void GrowingTextView::refreshPlaceholder()
{
    m_placeholderLabel->setHidden(!m_textView->text().isEmpty());
}

QString GrowingTextView::markedText() const
{
    return m_textView->markedText();
}
