#include "richtext/detail/STTextDocument.h"

#include "uikit/UIFont.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <set>

namespace richtext::detail {

namespace {

// Text without a font of its own shows in the system font at this size.
constexpr qreal kDefaultFontSize = 12;

// The gap between lines from the paragraph's spacing limits: the natural gap is none, so the
// minimum applies, held under the maximum when there is one.
qreal lineSpacingOf(const QTextCharFormat& format)
{
    const qreal minimum = format.doubleProperty(st::kMinimumLineSpacingProperty);
    const qreal maximum = format.doubleProperty(st::kMaximumLineSpacingProperty);
    return std::max<qreal>(0, maximum > 0 ? std::min(minimum, maximum) : minimum);
}

} // namespace

QSizeF InlineObjectHandler::intrinsicSize(QTextDocument*, int, const QTextFormat& format)
{
    return inlineObjectSize(format);
}

STElementAttachmentPtr attachmentOf(const QTextFormat& format)
{
    return format.property(st::kSTElementAttachmentName).value<STElementAttachmentPtr>();
}

STElementPtr extraElementOf(const QTextFormat& format)
{
    return format.property(st::kSTExtraElementName).value<STElementPtr>();
}

QSizeF inlineObjectSize(const QTextFormat& format)
{
    const STElementAttachmentPtr attachment = attachmentOf(format);
    const STElementPtr element = attachment ? attachment->originElement() : nullptr;
    if (!element)
        return {};
    return element->runDelegateSize().value_or(QSizeF());
}

NSAttributedString attributedSubstring(const NSAttributedString& text, NSRange range)
{
    NSAttributedString part(text.string().mid(range.location, range.length));
    for (const QTextLayout::FormatRange& run : text.formatRanges()) {
        const qsizetype start = std::max<qsizetype>(run.start, range.location);
        const qsizetype end = std::min<qsizetype>(run.start + run.length, range.end());
        if (end > start)
            part.addAttributes(run.format, {start - range.location, end - start});
    }
    return part;
}

std::unique_ptr<QTextDocument> layOutText(const NSAttributedString& text, qreal width)
{
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDocumentMargin(0);
    document->setDefaultFont(UIFont::systemFontOfSize(kDefaultFontSize));
    const QTextCharFormat first = text.isEmpty() ? QTextCharFormat() : text.attributesAtIndex(0);
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(width < 0 ? QTextOption::NoWrap
                       : first.intProperty(st::kLineBreakModeProperty) == int(STLineBreakMode::CharWrap)
                           ? QTextOption::WrapAnywhere
                           : QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    // The width before the text, so the one layout at the end of the edit is the final one.
    document->setTextWidth(width);
    // The pictures' sizer lives on the document's layout, whose making lays the document out:
    // only a text with pictures makes it before the text goes in (an empty layout, then the
    // one at the end of the edit); a plain text is laid out once, when it is asked for its size.
    const bool hasPictures = std::any_of(text.formatRanges().cbegin(), text.formatRanges().cend(), [](const QTextLayout::FormatRange& run) {
        return run.format.objectType() == st::kInlineObjectType;
    });
    if (hasPictures)
        document->documentLayout()->registerHandler(st::kInlineObjectType, new InlineObjectHandler(document.get()));

    // One insertion per stretch of equal attributes.
    std::set<qsizetype> cuts{0, text.length()};
    for (const QTextLayout::FormatRange& run : text.formatRanges()) {
        cuts.insert(run.start);
        cuts.insert(std::min<qsizetype>(run.start + run.length, text.length()));
    }
    // One edit: the layout runs once at its end, not after every insertion.
    QTextCursor cursor(document.get());
    cursor.beginEditBlock();
    for (auto cut = cuts.begin(); cut != cuts.end() && std::next(cut) != cuts.end(); ++cut) {
        const qsizetype start = *cut;
        cursor.insertText(text.string().mid(start, *std::next(cut) - start), text.attributesAtIndex(start));
    }
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.position() >= text.length())
            continue;
        QTextBlockFormat paragraph;
        paragraph.setLineHeight(lineSpacingOf(text.attributesAtIndex(block.position())), QTextBlockFormat::LineDistanceHeight);
        QTextCursor(block).setBlockFormat(paragraph);
    }
    cursor.endEditBlock();
    document->documentLayout()->documentSize(); // lays everything out now
    return document;
}

} // namespace richtext::detail
