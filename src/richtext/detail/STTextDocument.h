#pragma once

#include "richtext/STElement.h"

#include "uikit/NSAttributedString.h"

#include <QTextDocument>
#include <QTextObjectInterface>

#include <memory>

namespace richtext::detail {

// Sizes the object characters of inline pictures from their elements at every layout, the
// way the pictures' sizes are meant to be read: late. Drawing is the glyph runs' job.
class InlineObjectHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;
    QSizeF intrinsicSize(QTextDocument* document, int positionInDocument, const QTextFormat& format) override;
    void drawObject(QPainter*, const QRectF&, QTextDocument*, int, const QTextFormat&) override {}
};

// The element attachment a format carries; null when it carries none.
STElementAttachmentPtr attachmentOf(const QTextFormat& format);
// The link element a format carries under "kSTExtraElementName"; null when none.
STElementPtr extraElementOf(const QTextFormat& format);
// The size of an inline object's format (empty when the element is gone).
QSizeF inlineObjectSize(const QTextFormat& format);

// The part of an attributed string in `range`, with the attributes over it.
NSAttributedString attributedSubstring(const NSAttributedString& text, NSRange range);

// A laid-out document of the text: document positions are the text's UTF-16 indices, every
// paragraph takes its line spacing from its first character, and a width below 0 lays every
// paragraph out in one line.
std::unique_ptr<QTextDocument> layOutText(const NSAttributedString& text, qreal width);

} // namespace richtext::detail
