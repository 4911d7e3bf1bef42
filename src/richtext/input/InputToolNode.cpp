#include "richtext/input/InputToolNode.h"

#include "richtext/input/InputMainPanel.h"
#include "richtext/input/detail/InputResources.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"

using richtext_input::detail::hexColor;
using richtext_input::detail::inputImage;
using richtext_input::detail::inputText;
using richtext_input::detail::stretchableInputImage;

namespace {

const UIEdgeInsets kInputFrameCaps{5, 5, 5, 5};

} // namespace

InputToolNode::~InputToolNode()
{
    if (m_mainPanel && !m_mainPanel->superview())
        delete m_mainPanel.data();
}

void InputToolButtonNode::initButton(const QString& image, const QString& highlighted)
{
    m_button = new UIButton(UIButtonType::Custom);
    m_button->setImage(inputImage(image), UIControlStateFlag::Normal);
    if (!highlighted.isEmpty())
        m_button->setImage(inputImage(highlighted), UIControlStateFlag::Highlighted);
    m_button->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleTopMargin);
}

InputToolAudioNode::InputToolAudioNode()
{
    initButton(QStringLiteral("chat_public_record.png"));
}

InputToolKeyboardNode::InputToolKeyboardNode()
{
    initButton(QStringLiteral("chat_public_keyboard.png"));
}

InputToolSmileyNode::InputToolSmileyNode()
{
    initButton(QStringLiteral("chat_public_smiley.png"));
}

InputToolMoreFunctionNode::InputToolMoreFunctionNode()
{
    initButton(QStringLiteral("chat_public_more.png"));
}

InputToolPictureNode::InputToolPictureNode()
{
    initButton(QStringLiteral("post_tool_picture.png"), QStringLiteral("post_tool_picture_select.png"));
}

InputToolCameraNode::InputToolCameraNode()
{
    initButton(QStringLiteral("post_tool_camera.png"), QStringLiteral("post_tool_camera_select.png"));
}

InputToolAtFriendNode::InputToolAtFriendNode()
{
    initButton(QStringLiteral("post_tool_at.png"), QStringLiteral("post_tool_at_select.png"));
}

InputToolRecordNode::InputToolRecordNode() : m_recordButton(new UIButton(UIButtonType::Custom))
{
    m_recordButton->setBackgroundImage(stretchableInputImage(QStringLiteral("chat_public_input_bg.png"), kInputFrameCaps),
                                       UIControlStateFlag::Normal);
    m_recordButton->setTitleColor(hexColor(QStringLiteral("666666")), UIControlStateFlag::Normal);
    m_recordButton->setTitleColor(hexColor(QStringLiteral("666666")), UIControlStateFlag::Highlighted);
    m_recordButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    m_recordButton->setTitle(inputText(QStringLiteral("ChatInputView_btn_Title_PressForRecord")), UIControlStateFlag::Normal);
    m_recordButton->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleTopMargin);
}

InputToolTextViewBackgroundNode::InputToolTextViewBackgroundNode()
    : m_textViewBackground(new UIImageView(stretchableInputImage(QStringLiteral("chat_public_input_bg.png"), kInputFrameCaps)))
{
    m_textViewBackground->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleHeight);
}
