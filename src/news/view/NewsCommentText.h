#pragma once

#include "richtext/STDocument.h"
#include "richtext/STElement.h"

#include <QSizeF>
#include <QString>

#include <functional>

class UIView;

// The text of a news comment as both comment rows show it: the square's comment look
// (Helvetica 14, "#121212", line spacing 6) at the screen's width less 40, with its links as
// "网页链接" buttons. Main thread.
namespace news_comment_text {

// Gives the document its builder once and lays it out (again only when needed); answers the
// laid-out size.
QSizeF layout(STDocument& document);

// A "网页链接" button for a link element, calling `link` with its text at a tap; no view for
// any other element, which the document draws itself.
UIView* viewForElement(const STElementPtr& element, std::function<void(const QString& linkText)> link);

} // namespace news_comment_text
