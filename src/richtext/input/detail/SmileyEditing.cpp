#include "richtext/input/detail/SmileyEditing.h"

#include "richtext/input/InputToolTextViewNode.h"

#include "richtext/ImageManager.h"

#include "platform/Format.h"
#include "uikit/UITextView.h"

#include <QFontMetricsF>

#include <algorithm>

namespace richtext_input::detail {

namespace {

// The remembered insertion point, kept inside the text.
NSRange rememberedRange(const InputToolTextViewNode& node, qsizetype textLength)
{
    NSRange range = node.selectedRange();
    range.location = std::clamp<qsizetype>(range.location, 0, textLength);
    range.length = std::clamp<qsizetype>(range.length, 0, textLength - range.location);
    return range;
}

void insertAtRememberedRange(InputToolTextViewNode& node, const QString& insertion)
{
    GrowingTextView* field = node.textView();
    QString text = field->text();
    const NSRange range = rememberedRange(node, text.size());
    text.replace(range.location, range.length, insertion);
    field->setText(text);
    node.setSelectedRange(NSRange{range.location + insertion.size(), 0});
    scrollTextViewToEnd(field);
}

} // namespace

void insertSystemSmiley(InputToolTextViewNode& node, int smileyId)
{
    const QString name = ImageManager::instance().smileyNameForId(smileyId);
    if (name.isEmpty())
        return;
    insertAtRememberedRange(node, u'[' + name + u']');
}

void insertEmoji(InputToolTextViewNode& node, const QString& emoji)
{
    insertAtRememberedRange(node, emoji);
}

bool endsWithListedEmoji(const QString& text)
{
    return text.size() >= 2 && ImageManager::instance().arrEmojiSmiley().contains(text.right(2));
}

bool deleteBackward(InputToolTextViewNode& node)
{
    GrowingTextView* field = node.textView();
    const QString text = field->text();
    const NSRange range = rememberedRange(node, text.size());
    QString head = text.left(range.location);
    const QString tail = text.mid(range.location);
    if (head.isEmpty())
        return !text.isEmpty();
    head.chop(head.size() >= 2 && endsWithListedEmoji(head) ? 2 : 1);
    field->setText(head + tail);
    return !field->text().isEmpty();
}

QString extendedSmileyMessage(qint64 smileyId)
{
    return platform::format(u"extsmiley:%zd", smileyId);
}

void scrollTextViewToEnd(GrowingTextView* view)
{
    UITextView* inner = view->internalTextView();
    inner->scrollRangeToVisible(NSRange{inner->text().size(), 0});
}

} // namespace richtext_input::detail

namespace richtext_input::detail {

void placeTextField(GrowingTextView* view, const QRectF& frame)
{
    UITextView* inner = view->internalTextView();
    const qreal line = QFontMetricsF(inner->font()).lineSpacing();
    const qreal vertical = std::max<qreal>(0, (frame.height() - line) / 2);
    UIEdgeInsets inset = inner->textContainerInset();
    inset.top = vertical;
    inset.bottom = vertical;
    inner->setTextContainerInset(inset);
    view->setFrame(frame);
}

} // namespace richtext_input::detail
