#include "richtext/input/InputPostEditorToolPanel.h"

#include "richtext/input/ChatInputViewDelegate.h"
#include "richtext/input/detail/InputResources.h"

#include "ui_framework/view/BadgeView.h"
#include "uikit/UIButton.h"

using richtext_input::detail::inputImage;

InputPostEditorToolPanel::InputPostEditorToolPanel(const QRectF& frame) : InputToolPanel(frame)
{
    const qreal width = bounds().width();

    m_cameraNode = std::make_unique<InputToolCameraNode>();
    UIButton* camera = m_cameraNode->cameraButton();
    camera->setFrame(QRectF(10, 10, 24, 20));
    camera->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClickCameraButton(); });
    m_cameraNode->setMainPanel(new InputPhotoPickerMainPanel(QRectF(0, 0, width, 216)));
    addSubview(camera);

    m_pictureNode = std::make_unique<InputToolPictureNode>();
    UIButton* picture = m_pictureNode->pictureButton();
    picture->setFrame(QRectF(camera->frame().right() + 35, 10, 24, 20));
    picture->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClickPictureButton(); });
    m_pictureNode->setMainPanel(m_cameraNode->mainPanel());
    addSubview(picture);
    m_selectedPhotoBadgeView = new BadgeView(picture, BadgeViewAlignment::TopRight);
    m_selectedPhotoBadgeView->setBadgePositionAdjustment(QPointF(-3, 3));
    m_selectedPhotoBadgeView->setHidden(true);

    m_smileyNode = std::make_unique<InputToolSmileyNode>();
    UIButton* smiley = m_smileyNode->smileyButton();
    smiley->setFrame(QRectF(picture->frame().right() + 35, 10, 24, 20));
    smiley->setImage(inputImage(QStringLiteral("post_tool_face.png")), UIControlStateFlag::Normal);
    smiley->setImage(inputImage(QStringLiteral("post_tool_face_select.png")), UIControlStateFlag::Highlighted);
    smiley->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClickSmileyButton(); });
    m_smileyNode->setMainPanel(new InputSmileyMainPanel(QRectF(0, bounds().height(), width, 216),
                                                        InputSmileyMainPanel::Recent | InputSmileyMainPanel::System
                                                            | InputSmileyMainPanel::Emoji));
    addSubview(smiley);

    m_atFriendNode = std::make_unique<InputToolAtFriendNode>();
    UIButton* at = m_atFriendNode->atFriendButton();
    at->setFrame(QRectF(smiley->frame().right() + 35, 10, 24, 20));
    at->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClickAtButton(); });
    addSubview(at);
}

InputPostEditorToolPanel::~InputPostEditorToolPanel()
{
    // The picture node shares the camera node's board; only one may delete it.
    m_pictureNode->setMainPanel(nullptr);
}

InputPhotoPickerMainPanel* InputPostEditorToolPanel::pictureBoard() const
{
    return static_cast<InputPhotoPickerMainPanel*>(m_cameraNode->mainPanel());
}

InputSmileyMainPanel* InputPostEditorToolPanel::smileyBoard() const
{
    return static_cast<InputSmileyMainPanel*>(m_smileyNode->mainPanel());
}

void InputPostEditorToolPanel::setSelectedPhoto(const QList<UIImage>& photos)
{
    setSelectedPhotoCount(photos.size());
    if (InputPhotoPickerMainPanel* board = pictureBoard())
        board->panelPicturesView()->setPicturesArray(photos);
}

void InputPostEditorToolPanel::setSelectedPhotoCount(qint64 count)
{
    m_selectedPhotoBadgeView->setBadgeText(count > 0 ? QString::number(count) : QString());
    m_selectedPhotoBadgeView->setHidden(count <= 0);
}

void InputPostEditorToolPanel::setPostEditorToolPanelDelegate(InputSmileyDelegate* smileys, PanelPicturesViewDelegate* pictures)
{
    if (InputSmileyMainPanel* board = smileyBoard())
        board->setDelegate(smileys);
    if (InputPhotoPickerMainPanel* board = pictureBoard())
        board->panelPicturesView()->setPicDelegate(pictures);
}

void InputPostEditorToolPanel::setSmileyMainlPanelSendButtonEnable(bool enable)
{
    if (InputSmileyMainPanel* board = smileyBoard())
        board->sendButton()->setEnabled(enable);
}

void InputPostEditorToolPanel::showAllButtons()
{
    for (UIButton* button : {m_cameraNode->cameraButton(), m_pictureNode->pictureButton(), m_smileyNode->smileyButton(),
                             m_atFriendNode->atFriendButton()})
        button->setHidden(false);
}

void InputPostEditorToolPanel::onClickCameraButton()
{
    showAllButtons();
    changeMainPanel(pictureBoard());
    if (ChatInputViewDelegate* target = delegate())
        target->chatInputViewTakePic();
}

void InputPostEditorToolPanel::onClickPictureButton()
{
    showAllButtons();
    changeMainPanel(pictureBoard());
    if (ChatInputViewDelegate* target = delegate())
        target->chatInputViewPickPic();
}

void InputPostEditorToolPanel::onClickSmileyButton()
{
    showAllButtons();
    changeMainPanel(smileyBoard());
    if (ChatInputViewDelegate* target = delegate())
        target->chatInputViewSmiley();
}

void InputPostEditorToolPanel::onClickAtButton()
{
    showAllButtons();
    if (ChatInputViewDelegate* target = delegate())
        target->chatInputViewAtFriend();
}
