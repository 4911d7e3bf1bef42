#include "richtext/input/InputToolTextViewNode.h"

#include "richtext/input/detail/InputResources.h"

#include "message/ChatMsgProcess.h"

#include "uikit/NSAttributedString.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITextView.h"

using richtext_input::detail::hexColor;

InputToolTextViewNode::InputToolTextViewNode() : m_textView(new GrowingTextView(QRectF(0, 0, 100, 32)))
{
    m_textView->setBackgroundColor(Qt::transparent);
    UITextView* inner = m_textView->internalTextView();
    inner->setTextColor(QColor(94, 80, 67));
    m_textView->setFont(UIFont::systemFontOfSize(14));
    m_textView->setTextAlignment(NSTextAlignment::Left);
    m_textView->setReturnKeyType(UIReturnKeyType::Send);
    inner->setEnablesReturnKeyAutomatically(true);
    inner->setAutocorrectionType(UITextAutocorrectionType::No);
    m_textView->setMinNumberOfLines(1);
    m_textView->setMaxHeight(kMaxHeight);
    m_textView->setDelegate(this);
    m_textView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
}

InputToolTextViewNode::~InputToolTextViewNode()
{
    // The field may outlive the node inside its tool bar for a moment.
    if (GrowingTextView* field = m_textView)
        field->setDelegate(nullptr);
}

void InputToolTextViewNode::growingTextViewWillChangeHeight(GrowingTextView* view, double height)
{
    const double difference = view->frame().height() - height;
    m_totalYOffset += difference;
    if (difference != 0 && m_delegate)
        m_delegate->resizeChatInputViewToFit(difference);
}

bool InputToolTextViewNode::growingTextViewShouldReturn(GrowingTextView* view)
{
    if (m_delegate)
        m_delegate->onSendText(view->text());
    return true;
}

bool InputToolTextViewNode::growingTextViewShouldChangeText(GrowingTextView* view, NSRange range, const QString& replacement)
{
    if (replacement == u"\n") {
        growingTextViewShouldReturn(view);
        return false;
    }
    return !m_delegate || m_delegate->shouldChangeTextInRange(view, range, replacement);
}

void InputToolTextViewNode::growingTextViewDidChange(GrowingTextView* view)
{
    ChatMsgProcess::processDeleteSmilelyToTextView(*view->internalTextView(), m_backupInputStr);
    m_backupInputStr = view->internalTextView()->text();
    if (m_delegate)
        m_delegate->growingTextViewDidChange(view->text());
}

void InputToolTextViewNode::growingTextViewDidChangeSelection(GrowingTextView* view)
{
    m_selectedRange = view->internalTextView()->selectedRange();
}

InputToolWordCountNode::InputToolWordCountNode() : m_wordCountLabel(new UILabel)
{
    m_wordCountLabel->setBackgroundColor(Qt::transparent);
    m_wordCountLabel->setFont(UIFont::systemFontOfSize(12));
    m_wordCountLabel->setTextAlignment(NSTextAlignment::Right);
    m_wordCountLabel->setTextColor(hexColor(QStringLiteral("868686")));
    m_wordCountLabel->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleBottomMargin);
}

void InputToolWordCountNode::setWordCount(quint64 count, quint64 total)
{
    const QString countText = QString::number(count);
    NSAttributedString text(countText + u'/' + QString::number(total));
    QColor color = hexColor(QStringLiteral("868686"));
    if (count >= total)
        color = hexColor(QStringLiteral("fa2e2b"));
    else if (count > total / 2)
        color = hexColor(QStringLiteral("e8a93c")); // an amber that still reads on the light bars
    text.addForegroundColor(hexColor(QStringLiteral("868686")), NSRange{0, text.length()});
    text.addForegroundColor(color, NSRange{0, countText.size()});
    text.addFont(m_wordCountLabel->font(), NSRange{0, text.length()});
    m_wordCountLabel->setAttributedText(text);
}
