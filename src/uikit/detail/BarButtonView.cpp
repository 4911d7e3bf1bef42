#include "uikit/detail/BarButtonView.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace detail {

UIView* makeBarButtonView(const UIBarButtonItemPtr& item, bool onBlackBar)
{
    auto* button = new UIButton(UIButtonType::System);
    if (!item->image().isNull())
        button->setImage(item->image(), UIControlStateFlag::Normal);
    else
        button->setTitle(item->title(), UIControlStateFlag::Normal);
    button->titleLabel()->setFont(item->style() == UIBarButtonItemStyle::Done ? UIFont::boldSystemFontOfSize(17)
                                                                             : UIFont::systemFontOfSize(17));
    if (item->tintColor().isValid())
        button->setTintColor(item->tintColor());
    else if (onBlackBar)
        button->setTintColor(Qt::white);
    button->setEnabled(item->isEnabled());
    std::weak_ptr<UIBarButtonItem> weak = item;
    button->addAction(UIControlEvent::TouchUpInside, [weak](UIControl*, UIEvent*) {
        if (auto strong = weak.lock())
            strong->trigger();
    });
    return button;
}

} // namespace detail
