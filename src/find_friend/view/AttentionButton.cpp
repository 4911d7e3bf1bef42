#include "find_friend/view/AttentionButton.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"

namespace attention_button {

void setFollowed(UIButton* button, bool followed)
{
    const UIControlState normal = UIControlStateFlag::Normal;
    button->setTitle(followed ? kFollowedTitle : kFollowTitle, normal);
    button->setBackgroundImage(
        UIImage::imageNamed(followed ? QStringLiteral("has_attention_btn_bg.png") : QStringLiteral("attention_btn_bg.png")), normal);
    button->setEnabled(!followed);
}

} // namespace attention_button
