#include "square/controller/post_editor/PostEditorComponent.h"

#include "square/controller/post_editor/PostEditorTextView.h"
#include "square/controller/detail/SquarePictures.h"

#include "richtext/ImageManager.h"
#include "richtext/input/InputPanel.h"
#include "richtext/input/InputPostEditorToolPanel.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDEx.h"


#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"



namespace {

constexpr double kEditorPhotoLimitSeconds = 1;

void showEditorPhotoLimit()
{
    ProgressHUDEx::instance().showMsg(QStringLiteral("照片选择已达上限"), false, kEditorPhotoLimitSeconds);
}

} // namespace

PostEditorComponent::PostEditorComponent(PostEditorTextView* inputAreaView, UIViewController* controller)
    : m_controller(controller), m_inputAreaView(inputAreaView),
      // A photo joins the post as the asset the album now holds, so the album picker shows it
      // chosen.
      m_camera(this, [this](const ZqAsset& asset, const UIImage& picture) {
          m_pictures.append(Picture{asset, picture});
          picturesChanged();
      })
{
    if (m_inputAreaView)
        m_inputAreaView->setDelegate(this);
    creatSubViews();
    changeEnablesReturnKeyAutomatically();
}

PostEditorComponent::~PostEditorComponent()
{
    *m_alive = false;
    if (m_inputAreaView && m_inputAreaView->delegate() == this)
        m_inputAreaView->setDelegate(nullptr);
    if (m_inputPanel) {
        m_inputPanel->removeObserverForUIKeyboard();
        m_inputPanel->setDelegate(nullptr);
        m_postEditorToolPanel->setPostEditorToolPanelDelegate(nullptr, nullptr);
    }
}

void PostEditorComponent::creatSubViews()
{
    if (!m_controller)
        return;
    UIView* host = m_controller->view();
    const double width = host->frame().width();
    const double height = host->frame().height();
    m_postEditorToolPanel = new InputPostEditorToolPanel(QRectF(0, 0, width, kToolBarHeight));
    m_inputPanel = new InputPanel(QRectF(0, height - kToolBarHeight, width, height), m_postEditorToolPanel);
    m_inputPanel->setDelegate(this);
    m_inputPanel->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleTopMargin);
    host->addSubview(m_inputPanel);
    m_postEditorToolPanel->setPostEditorToolPanelDelegate(this, this);
}

QList<UIImage> PostEditorComponent::photoArray() const
{
    QList<UIImage> images;
    images.reserve(m_pictures.size());
    for (const Picture& picture : m_pictures)
        images.append(picture.image);
    return images;
}

QList<ZqAsset> PostEditorComponent::selectedAsset() const
{
    QList<ZqAsset> assets;
    assets.reserve(m_pictures.size());
    for (const Picture& picture : m_pictures)
        assets.append(picture.asset);
    return assets;
}

// --- Focus and keyboard ---

void PostEditorComponent::showMainPanel()
{
    if (m_inputPanel && !m_inputPanel->mainPanel() && m_inputAreaView)
        m_inputAreaView->becomeFirstResponder();
}

void PostEditorComponent::hideInputPanel()
{
    if (m_inputAreaView && m_inputAreaView->isFirstResponder())
        m_inputAreaView->resignFirstResponder();
    if (m_inputPanel)
        m_inputPanel->hideMainPanel();
}

void PostEditorComponent::addObserverForUIKeyboard()
{
    if (!m_inputPanel)
        return;
    // Removed first, so repeated calls register once.
    m_inputPanel->removeObserverForUIKeyboard();
    m_inputPanel->addObserverForUIKeyboard();
}

void PostEditorComponent::removeObserverForUIKeyboard()
{
    if (m_inputPanel)
        m_inputPanel->removeObserverForUIKeyboard();
}

void PostEditorComponent::chatInputViewTopChange(double offset)
{
    if (m_delegate)
        m_delegate->changeViewWithOffset(offset);
}

// --- Text ---

void PostEditorComponent::textViewDidChange(UITextView*)
{
    textChanged();
}

void PostEditorComponent::textChanged()
{
    if (m_delegate && m_inputAreaView)
        m_delegate->refreshCountLabelAndSendButton(m_inputAreaView);
}

void PostEditorComponent::replaceSelection(const QString& text)
{
    if (!m_inputAreaView)
        return;
    m_inputAreaView->replaceSelection(text);
    textChanged();
}

void PostEditorComponent::chatInputViewSendMsg(const QString& text)
{
    if (m_pictures.isEmpty() && text.trimmed().isEmpty())
        return;
    if (m_inputPanel)
        m_inputPanel->endEditing(true);
    if (m_delegate)
        m_delegate->sendPost(text, photoArray(), std::nullopt);
}

// --- Smileys ---

void PostEditorComponent::chatInputViewSmiley()
{
    if (m_inputAreaView && m_inputAreaView->isFirstResponder())
        m_inputAreaView->resignFirstResponder();
}

void PostEditorComponent::systemSmileyDidSelectedAtIndex(int smileyId)
{
    const QString name = ImageManager::instance().smileyNameForId(smileyId);
    if (!name.isEmpty())
        replaceSelection(platform::format("[%@]", name));
}

void PostEditorComponent::emojiSmileyDidSelectedWithMsg(const QString& emoji)
{
    replaceSelection(emoji);
}

void PostEditorComponent::smileyDidReturn()
{
    if (!m_inputAreaView)
        return;
    // The board's delete key works on the end of the text, wherever the caret is.
    QString text = m_inputAreaView->text();
    if (text.size() == 1) {
        text.clear();
    } else if (!text.isEmpty()) {
        const bool emojiAtEnd = ImageManager::instance().arrEmojiSmiley().contains(text.right(2));
        text.chop(emojiAtEnd ? 2 : 1);
    }
    m_inputAreaView->setText(text);
    if (m_postEditorToolPanel)
        m_postEditorToolPanel->setSmileyMainlPanelSendButtonEnable(!text.isEmpty());
    textChanged();
}

bool PostEditorComponent::smileyViewOnSendMsg()
{
    chatInputViewSendMsg(m_inputAreaView ? m_inputAreaView->text() : QString());
    ImageManager::instance().addRecentSmileyFromTmpRecentSmileyArray();
    return true;
}

// --- Mentions ---

void PostEditorComponent::chatInputViewAtFriend()
{
    if (m_controller)
        zq_pushViewController(m_controller, SelectAtViewController::initWithDelegate(this), true);
}

void PostEditorComponent::didSelectedAtComplete(const QList<SelectAtUser>& users)
{
    if (m_delegate)
        m_delegate->didSelectedAtComplete(users);
}

// --- Pictures ---

void PostEditorComponent::picturesChanged()
{
    changeEnablesReturnKeyAutomatically();
    if (m_postEditorToolPanel)
        m_postEditorToolPanel->setSelectedPhoto(photoArray());
    if (m_delegate)
        m_delegate->isHaveImage(photoArray());
}

void PostEditorComponent::changeEnablesReturnKeyAutomatically()
{
    // Pictures alone may be sent, so with pictures the return key never disables itself.
    if (m_inputAreaView)
        m_inputAreaView->setEnablesReturnKeyAutomatically(m_pictures.isEmpty());
}

void PostEditorComponent::chatInputViewPickPic()
{
    if (m_inputAreaView && m_inputAreaView->isFirstResponder())
        m_inputAreaView->resignFirstResponder();
}

void PostEditorComponent::pickPhotoButtonClicked()
{
    pickPictureFromAlbum();
}

void PostEditorComponent::pickPictureFromAlbum()
{
    if (m_pictures.size() >= kMostPictures) {
        showEditorPhotoLimit();
        return;
    }
    if (!m_controller)
        return;
    auto* picker = new ImagePickerController(this);
    picker->setMaximumSelection(kMostPictures);
    picker->setSelectedAssets(selectedAsset());
    zq_pushViewController(m_controller, picker, true);
}

void PostEditorComponent::didSelectAssets(ImagePickerController* picker, const QList<ZqAsset>& assets)
{
    const std::weak_ptr<bool> alive = m_alive;
    zq_popViewControllerAnimated(picker, true, [this, alive, assets] {
        if (alive.expired())
            return;
        // The picker's final selection replaces the pictures; one that cannot be read is left
        // out together with its asset.
        QList<Picture> pictures;
        for (const ZqAsset& asset : assets) {
            const UIImage image = square_detail::albumPicture(asset);
            if (image.isNull()) {
                LOG_WARN("相册图片无法读取, 已略过: %@", asset.url.toString());
                continue;
            }
            pictures.append(Picture{asset, image});
        }
        m_pictures = std::move(pictures);
        picturesChanged();
    });
}

void PostEditorComponent::imagePickerControllerDidCancelPick(ImagePickerController* picker)
{
    zq_popViewControllerAnimated(picker, true);
}

void PostEditorComponent::didFinishTakingPhoto(ImagePickerController*, const UIImage& image)
{
    m_camera.savePhoto(image);
}

void PostEditorComponent::deletePhotoAtIndex(int index)
{
    if (index < 0 || index >= m_pictures.size())
        return;
    m_pictures.removeAt(index);
    // The board has already dropped its tile; the badge follows.
    if (m_postEditorToolPanel)
        m_postEditorToolPanel->setSelectedPhotoCount(m_pictures.size());
    changeEnablesReturnKeyAutomatically();
    if (m_delegate)
        m_delegate->isHaveImage(photoArray());
}

void PostEditorComponent::chatInputViewTakePic()
{
    if (m_inputAreaView && m_inputAreaView->isFirstResponder())
        m_inputAreaView->resignFirstResponder();
    if (m_pictures.size() >= kMostPictures) {
        showEditorPhotoLimit();
        return;
    }
    m_camera.takePicture(m_controller);
}

void PostEditorComponent::didFinishPickingImage(CameraPickerController* picker, const UIImage& originalImage)
{
    m_camera.pickerFinished(picker, originalImage);
}

void PostEditorComponent::cameraPickerControllerDidCancel(CameraPickerController* picker)
{
    m_camera.pickerCancelled(picker);
}
