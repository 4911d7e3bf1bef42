#pragma once

#include "richtext/STElement.h"

#include <functional>

class STLinkButton;
class UIView;

// The views a microblog text shows over its rich-text elements, shared by the cards and the
// detail page's rows. Main thread.
namespace weibo_element_views {

// What a tapped element button calls.
struct Taps {
    std::function<void(STLinkButton*)> topic;
    std::function<void(STLinkButton*)> atFriend;
    std::function<void(STLinkButton*)> link;
};

// Topics and mentions as link buttons, smileys as picture views, web links as framed
// "网页链接" buttons (the address itself is never shown); nothing over plain text.
UIView* viewForElement(const STElementPtr& element, const Taps& taps);

} // namespace weibo_element_views
