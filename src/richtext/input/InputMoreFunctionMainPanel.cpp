#include "richtext/input/InputMoreFunctionMainPanel.h"

#include "richtext/input/detail/InputResources.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

using richtext_input::detail::inputText;
using richtext_input::detail::resizedInputImage;

namespace {

constexpr qreal kItemWidth = 60;
constexpr qreal kItemHeight = 80;

} // namespace

InputMoreFunctionNode::InputMoreFunctionNode(unsigned type, const QString& image, const QString& title)
    : m_moreFunctionNodeButton(new UIButton(UIButtonType::Custom, QRectF(0, 0, kItemWidth, kItemHeight)))
    , m_moreFunctionType(type)
{
    UIButton* button = m_moreFunctionNodeButton;
    button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    button->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    button->setTitleColor(Qt::white, UIControlStateFlag::Highlighted);
    button->addAction(UIControlEvent::TouchUpInside, [this, button](UIControl*, UIEvent*) { onClickMoreFunctionNodeButton(button); });
    const UIImage icon = resizedInputImage(image, QSizeF(50, 50));
    button->setImage(icon, UIControlStateFlag::Normal);
    button->setTitle(title, UIControlStateFlag::Normal);
    setMoreFunctionNodeButtonEdgeInsets(icon.isNull() ? 50 : icon.size().width());
}

// The icon above, the title under it.
void InputMoreFunctionNode::setMoreFunctionNodeButtonEdgeInsets(qreal imageWidth)
{
    UIButton* button = m_moreFunctionNodeButton;
    const qreal side = (kItemWidth - imageWidth) / 2;
    button->setImageEdgeInsets(UIEdgeInsets{-10, side, 10, -side});
    button->titleLabel()->sizeToFit();
    button->setTitleEdgeInsets(UIEdgeInsets{25, -100 - imageWidth / 2, -25, imageWidth / 2 - 100});
}

void InputMoreFunctionNode::onClickMoreFunctionNodeButton(UIButton*)
{
    if (m_delegate)
        m_delegate->onClickMoreFunctionButtonWithType(m_moreFunctionType);
}

InputMoreFunctionTakePhotoNode::InputMoreFunctionTakePhotoNode()
    : InputMoreFunctionNode(InputMoreFunctionMainPanel::TakePhoto, QStringLiteral("panel_tool_photo.png"),
                            inputText(QStringLiteral("ChatViewController_toolBarView_TakePhoto")))
{
}

InputMoreFunctionSelectPhotoNode::InputMoreFunctionSelectPhotoNode()
    : InputMoreFunctionNode(InputMoreFunctionMainPanel::SelectPhoto, QStringLiteral("panel_tool_image.png"),
                            QStringLiteral("发送图片"))
{
}

InputMoreFunctionAtFriendNode::InputMoreFunctionAtFriendNode()
    : InputMoreFunctionNode(InputMoreFunctionMainPanel::AtFriend, QStringLiteral("post_comment_at_friend.png"),
                            inputText(QStringLiteral("ChatViewController_toolBarView_AtFriend")))
{
}

InputMoreFunctionMainPanel::InputMoreFunctionMainPanel(const QRectF& frame, unsigned type)
    : InputMainPanel(frame), m_moreFunctionType(type)
{
    if (type & TakePhoto)
        m_moreFunctionArray.push_back(std::make_unique<InputMoreFunctionTakePhotoNode>());
    if (type & SelectPhoto)
        m_moreFunctionArray.push_back(std::make_unique<InputMoreFunctionSelectPhotoNode>());
    if (type & AtFriend)
        m_moreFunctionArray.push_back(std::make_unique<InputMoreFunctionAtFriendNode>());

    setBackgroundColor(Qt::darkGray);
    for (size_t i = 0; i < m_moreFunctionArray.size(); ++i) {
        UIButton* button = m_moreFunctionArray[i]->moreFunctionNodeButton();
        button->setCenter(QPointF(50 + 80 * static_cast<qreal>(i % 4), 55 + 95 * static_cast<qreal>(i / 4)));
        addSubview(button);
    }
}

void InputMoreFunctionMainPanel::setDelegate(InputMoreFunctionDelegate* delegate)
{
    if (delegate == m_delegate)
        return;
    m_delegate = delegate;
    for (const auto& item : m_moreFunctionArray)
        item->setDelegate(delegate);
}

InputMoreFunctionNode* InputMoreFunctionMainPanel::getMoreFunctionNodeWithType(unsigned type) const
{
    for (const auto& item : m_moreFunctionArray)
        if (item->moreFunctionType() == type)
            return item.get();
    return nullptr;
}
