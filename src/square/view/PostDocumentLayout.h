#pragma once

#include "richtext/STDocument.h"

#include <QSizeF>
#include <QString>

// Lays out the rich text of posts and comments in the square's lists. A document keeps its
// builder and its last layout, so a row measured again (a reload, the drawn cell after the
// measuring one) lays out nothing unless the line limit changed. Main thread.
namespace post_document {

// The look of post and comment text in lists: Helvetica 14, "#121212", line spacing 6.
inline constexpr qreal kFontSize = 14;
inline constexpr qreal kLineSpacing = 6;
inline constexpr qreal kLayoutHeight = 5000;

// Gives the document a builder for `width` with the list look when it has none (a document
// that has one keeps its width), limits it to `lines` (0: all) and builds it when its last
// layout was for another limit. Answers the laid-out size.
QSizeF layout(STDocument& document, qreal width, quint64 lines);

// A document of the same elements followed by the picture `imageName` (at most `maxSize`),
// made once per source document and kept while the source lives, so the source never gains
// the picture and a row shown again reuses the made document and its layout.
STDocumentPtr withTrailingPicture(const STDocumentPtr& source, const QString& imageName, const QSizeF& maxSize);

} // namespace post_document
