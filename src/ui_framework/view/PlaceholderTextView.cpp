#include "ui_framework/view/PlaceholderTextView.h"

#include "uikit/UILabel.h"

PlaceholderTextView::PlaceholderTextView(const QRectF& frame) : UITextView(frame), m_placeholderLabel(new UILabel())
{
    m_placeholderLabel->setTextColor(QColor(0xb4, 0xb4, 0xb4));
    m_placeholderLabel->setBackgroundColor(Qt::transparent);
    m_placeholderLabel->setUserInteractionEnabled(false);
    addSubview(m_placeholderLabel);
}

QString PlaceholderTextView::placeholder() const
{
    return m_placeholderLabel->text();
}

void PlaceholderTextView::setPlaceholder(const QString& placeholder)
{
    m_placeholderLabel->setText(placeholder);
    setNeedsLayout();
    refreshPlaceholder();
}

void PlaceholderTextView::refreshPlaceholder()
{
    m_placeholderLabel->setHidden(!text().isEmpty());
}

void PlaceholderTextView::layoutSubviews()
{
    UITextView::layoutSubviews();
    // Where the first line of text begins: the container's inset plus the line padding.
    constexpr qreal kLineFragmentPadding = 5;
    m_placeholderLabel->setFont(font());
    const QSizeF size = m_placeholderLabel->sizeThatFits(QSizeF(bounds().width(), bounds().height()));
    m_placeholderLabel->setFrame(QRectF(textContainerInset().left + kLineFragmentPadding, textContainerInset().top,
                                        bounds().width() - 2 * kLineFragmentPadding, size.height()));
}
