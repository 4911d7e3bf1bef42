#include "news/view/NewsCommentText.h"

#include "square/view/PostDocumentLayout.h"
#include "square/view/PostElementViews.h"

#include "uikit/UIScreen.h"

#include <memory>

namespace news_comment_text {

QSizeF layout(STDocument& document)
{
    return post_document::layout(document, UIScreen::mainScreen()->bounds().width() - 40, 0);
}

UIView* viewForElement(const STElementPtr& element, std::function<void(const QString& linkText)> link)
{
    // A mention is a link element too; it stays drawn text here.
    const auto linkElement = std::dynamic_pointer_cast<STLinkElement>(element);
    if (!linkElement || linkElement->kind() != STElement::Kind::Link)
        return nullptr;
    post_element_views::Taps taps;
    taps.link = std::move(link);
    return post_element_views::viewForElement(element, taps, post_element_views::Pictures::None);
}

} // namespace news_comment_text
