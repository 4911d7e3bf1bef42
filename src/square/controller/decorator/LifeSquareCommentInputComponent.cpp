#include "square/controller/decorator/LifeSquareCommentInputComponent.h"

#include "square/controller/detail/SquarePictures.h"

#include "richtext/input/InputPanel.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/CommonMethods.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"

#include "uikit/UIControl.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextView.h"
#include "uikit/UITouch.h"
#include "uikit/UIViewController.h"

namespace {

constexpr double kInputMessageSeconds = 1;

void showMessage(const QString& text)
{
    ProgressHUDEx::instance().showMsg(text, false, kInputMessageSeconds);
}

} // namespace

LifeSquareCommentInputComponent::LifeSquareCommentInputComponent(const QString& placeholder, bool needHideToolPanel,
                                                                 UIViewController* controller, quint64 commentLevel)
    : m_controller(controller), m_needHideToolPanel(needHideToolPanel), m_commentLevel(commentLevel),
      // A photo joins the comment as the asset the album now holds, so the album picker shows
      // it chosen; one saved after the board filled up is left out.
      m_camera(this, [this](const ZqAsset& asset, const UIImage& picture) {
          if (quint64(m_pictures.size()) < kMostPictures)
              addPictures({Picture{asset, picture}});
      })
{
    createSubviews(placeholder);
}

LifeSquareCommentInputComponent::~LifeSquareCommentInputComponent()
{
    *m_alive = false;
    if (m_inputPanel) {
        m_inputPanel->removeObserverForUIKeyboard();
        m_inputPanel->setDelegate(nullptr);
    }
    if (m_squareCommentToolPanel && m_inputPanel)
        m_squareCommentToolPanel->setSquareCommentDelegate(nullptr);
    if (m_singleFingerOne)
        m_singleFingerOne->setDelegate(nullptr);
    if (m_photoPickerMainPanel) {
        m_photoPickerMainPanel->panelPicturesView()->setPicDelegate(nullptr);
        // Off screen the board has no superview to delete it.
        if (!m_photoPickerMainPanel->superview())
            delete m_photoPickerMainPanel.data();
    }
}

void LifeSquareCommentInputComponent::createSubviews(const QString& placeholder)
{
    if (!m_controller)
        return;
    UIView* host = m_controller->view();
    const double width = host->frame().width();
    const double height = host->frame().height();

    m_squareCommentToolPanel = new InputSquareCommentToolPanel(QRectF(0, 0, width, kToolBarHeight), m_commentLevel == 0);
    m_squareCommentToolPanel->setSquareCommentDelegate(this);
    const double top = m_needHideToolPanel ? height : height - kToolBarHeight;
    m_inputPanel = new InputPanel(QRectF(0, top, width, height), m_squareCommentToolPanel);
    m_inputPanel->setDelegate(this);
    m_inputPanel->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleTopMargin);
    m_inputPanel->setNeedHideToolPanel(m_needHideToolPanel);
    host->addSubview(m_inputPanel);
    m_squareCommentToolPanel->setPlaceHolder(placeholder);
    changeEnablesReturnKeyAutomatically();
}

QList<UIImage> LifeSquareCommentInputComponent::photoArray() const
{
    QList<UIImage> images;
    for (const Picture& picture : m_pictures)
        images.append(picture.image);
    return images;
}

QList<ZqAsset> LifeSquareCommentInputComponent::selectedAsset() const
{
    QList<ZqAsset> assets;
    for (const Picture& picture : m_pictures)
        assets.append(picture.asset);
    return assets;
}

QStringList LifeSquareCommentInputComponent::selectedAtFriends() const
{
    QStringList uids;
    for (const Mention& mention : m_mentions)
        uids.append(mention.uid);
    return uids;
}

// --- Opening and closing ---

bool LifeSquareCommentInputComponent::isInputOpen() const
{
    return (m_inputPanel && m_inputPanel->mainPanel())
        || (m_squareCommentToolPanel && m_squareCommentToolPanel->isTextViewEditing());
}

void LifeSquareCommentInputComponent::showInputPanel()
{
    if (m_delegate)
        m_delegate->commentInputPanelWillShow(this);
    if (!m_controller || !m_inputPanel)
        return;
    if (!m_singleFingerOne) {
        // A tap outside the input closes it; the view takes the recogniser and deletes it when
        // it is removed, so each opening makes a new one.
        m_singleFingerOne = new UITapGestureRecognizer([this](UIGestureRecognizer* recognizer) {
            if (recognizer->state() == UIGestureRecognizerState::Recognized)
                hideInputPanel();
        });
        m_singleFingerOne->setNumberOfTapsRequired(1);
        m_singleFingerOne->setNumberOfTouchesRequired(1);
        m_singleFingerOne->setDelegate(this);
        m_controller->view()->addGestureRecognizer(m_singleFingerOne);
    }
    m_squareCommentToolPanel->showKeyboard();
    if (UIView* parent = m_inputPanel->superview())
        parent->bringSubviewToFront(m_inputPanel);
}

void LifeSquareCommentInputComponent::hideInputPanel()
{
    if (m_delegate)
        m_delegate->commentInputPanelWillHide(this);
    if (m_singleFingerOne) {
        m_singleFingerOne->setDelegate(nullptr);
        if (UIView* view = m_singleFingerOne->view())
            view->removeGestureRecognizer(m_singleFingerOne);
        m_singleFingerOne = nullptr;
    }
    if (!m_inputPanel)
        return;
    if (m_inputPanel->mainPanel())
        m_inputPanel->hideMainPanel();
    else if (m_squareCommentToolPanel->isTextViewEditing())
        m_squareCommentToolPanel->endEditing(true);
}

void LifeSquareCommentInputComponent::addObserverForUIKeyboard()
{
    if (!m_inputPanel)
        return;
    // Removed first, so repeated calls register once.
    m_inputPanel->removeObserverForUIKeyboard();
    m_inputPanel->addObserverForUIKeyboard();
}

void LifeSquareCommentInputComponent::removeObserverForUIKeyboard()
{
    if (m_inputPanel)
        m_inputPanel->removeObserverForUIKeyboard();
}

bool LifeSquareCommentInputComponent::gestureRecognizerShouldBegin(UIGestureRecognizer*)
{
    return isInputOpen();
}

bool LifeSquareCommentInputComponent::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch* touch)
{
    if (!m_controller || !touch)
        return false;
    UIView* host = m_controller->view();
    if (m_inputPanel && m_inputPanel->frame().contains(touch->locationInView(host)))
        return false;
    // The host's buttons keep their taps while the input is open.
    for (UIView* view = touch->view(); view && view != host; view = view->superview()) {
        if (dynamic_cast<UIControl*>(view))
            return false;
    }
    return true;
}

// --- Content ---

void LifeSquareCommentInputComponent::setText(const QString& text, const QString& atUid,
                                              const std::optional<Mention>& atNameValue)
{
    m_replyPlaceholderString = text;
    if (m_squareCommentToolPanel)
        m_squareCommentToolPanel->setText(text);
    m_mentions.clear();
    // The reply target is notified only through its mention, when that is still in the text.
    if (atNameValue && !atUid.isEmpty())
        m_mentions.append(Mention{atNameValue->key, atNameValue->value, atUid});
}

void LifeSquareCommentInputComponent::setPlaceholder(const QString& placeholder)
{
    if (m_squareCommentToolPanel)
        m_squareCommentToolPanel->setPlaceHolder(placeholder);
}

void LifeSquareCommentInputComponent::clearInputContent()
{
    setText(QString());
    setPictures({});
}

bool LifeSquareCommentInputComponent::isEmpty() const
{
    return m_pictures.isEmpty() && (!m_squareCommentToolPanel || m_squareCommentToolPanel->textViewNode().textView()->text().isEmpty());
}

void LifeSquareCommentInputComponent::setPictures(QList<Picture> pictures)
{
    m_pictures = std::move(pictures);
    if (m_photoPickerMainPanel)
        m_photoPickerMainPanel->panelPicturesView()->setPicturesArray(photoArray());
    if (m_squareCommentToolPanel)
        m_squareCommentToolPanel->setSelectPhotoCount(quint64(m_pictures.size()));
    changeEnablesReturnKeyAutomatically();
}

void LifeSquareCommentInputComponent::addPictures(const QList<Picture>& pictures)
{
    setPictures(m_pictures + pictures);
}

void LifeSquareCommentInputComponent::changeEnablesReturnKeyAutomatically()
{
    // Pictures alone may be sent, so with pictures the return key never disables itself.
    if (m_squareCommentToolPanel)
        m_squareCommentToolPanel->changeEnablesReturnKeyAutomatically(m_pictures.isEmpty());
}

// --- Sending ---

LifeSquareCommentInputComponent::ConvertedComment LifeSquareCommentInputComponent::processCommentAtMsg(const QString& text) const
{
    ConvertedComment converted{text, {}};
    qsizetype offset = 0;
    for (const Mention& mention : m_mentions) {
        const qsizetype at = converted.text.indexOf(mention.key, offset);
        // A mention the user deleted or altered is sent as the plain text left of it, and its
        // user is not notified.
        if (mention.key.isEmpty() || at < 0)
            continue;
        converted.text.replace(at, mention.key.size(), mention.value);
        offset = at + mention.value.size();
        converted.atUids.append(mention.uid);
    }
    return converted;
}

void LifeSquareCommentInputComponent::chatInputViewSendMsg(const QString& text)
{
    if (!CommonMethods::isNetworkAvaible(false)) {
        showMessage(QStringLiteral("暂无网络连接"));
        return;
    }
    if (m_pictures.isEmpty()) {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty() || (!m_replyPlaceholderString.isEmpty() && trimmed == m_replyPlaceholderString))
            return;
    }
    if (m_commentLevel == 1 && InputCommentToolPanel::lengthOfContentAsSinaWeibo(text) > kReplyLengthLimit) {
        showMessage(QStringLiteral("输入超过140个字"));
        return;
    }
    if (m_inputPanel)
        m_inputPanel->endEditing(true);
    if (!m_delegate)
        return;

    const ConvertedComment converted
        = processCommentAtMsg(!m_pictures.isEmpty() && text.isEmpty() ? QStringLiteral("分享图片~") : text);
    const QList<UIImage> images = photoArray();
    // Kept until the host reports the outcome; the input is cleared before the hand-over, so a
    // host that fails at once finds it empty and gets the comment back.
    m_unsent = Unsent{text, m_pictures, m_mentions};
    setPictures({});
    m_mentions.clear();
    if (m_squareCommentToolPanel)
        m_squareCommentToolPanel->setText(QString());
    m_delegate->sendComment(converted.text, images, converted.atUids);
}

void LifeSquareCommentInputComponent::commentSendDidSucceed()
{
    m_unsent.reset();
}

void LifeSquareCommentInputComponent::commentSendDidFail()
{
    if (!m_unsent)
        return;
    Unsent unsent = std::move(*m_unsent);
    m_unsent.reset();
    if (!isEmpty()) {
        LOG_INFO("评论发送失败, 输入框已有新的内容, 不再放回");
        return;
    }
    if (m_squareCommentToolPanel)
        m_squareCommentToolPanel->setText(unsent.text);
    m_mentions = std::move(unsent.mentions);
    setPictures(std::move(unsent.pictures));
}

void LifeSquareCommentInputComponent::chatInputViewTopChange(double offset)
{
    if (m_delegate)
        m_delegate->changeViewWithOffset(offset);
}

// --- Mentions ---

void LifeSquareCommentInputComponent::chatInputViewAtFriend()
{
    if (m_controller)
        zq_pushViewController(m_controller, SelectAtViewController::initWithDelegate(this), true);
}

void LifeSquareCommentInputComponent::didSelectedAtComplete(const QList<SelectAtUser>& users)
{
    if (users.isEmpty() || !m_squareCommentToolPanel)
        return;
    const SelectAtUser& user = users.first();
    const QString key = u'@' + user.strName;
    m_squareCommentToolPanel->addText(key);
    m_mentions.append(Mention{key, platform::format("<M %lld>@%@</M>", user.uid, user.strName), QString::number(user.uid)});
}

bool LifeSquareCommentInputComponent::shouldChangeTextInRange(GrowingTextView* view, NSRange range, const QString& replacement)
{
    if (m_mentions.isEmpty() || !view)
        return true;
    if (replacement.size() >= range.length)
        return true;
    const QString text = view->text();
    const qsizetype end = std::min(range.end(), text.size());
    const qsizetype at = end > 0 ? text.lastIndexOf(u'@', end - 1) : -1;
    if (at < 0 || QStringView(text).mid(at, end - at) != m_mentions.last().key)
        return true;
    // A backspace at the end of the newest mention takes the whole mention, and its user.
    view->setText(text.left(at) + text.mid(end));
    view->internalTextView()->setSelectedRange(NSRange{at, 0});
    m_mentions.removeLast();
    return false;
}

// --- Pictures ---

void LifeSquareCommentInputComponent::chatInputViewPickPic()
{
    if (!m_inputPanel)
        return;
    if (!m_photoPickerMainPanel) {
        m_photoPickerMainPanel = new InputPhotoPickerMainPanel(QRectF(0, 0, m_inputPanel->frame().width(), InputPanel::kBoardHeight));
        m_photoPickerMainPanel->panelPicturesView()->setPicDelegate(this);
        m_photoPickerMainPanel->panelPicturesView()->setPicturesArray(photoArray());
    }
    m_inputPanel->changeMainPanel(m_photoPickerMainPanel);
    if (m_pictures.isEmpty())
        pickPictureFromAlbum();
}

void LifeSquareCommentInputComponent::pickPhotoButtonClicked()
{
    pickPictureFromAlbum();
}

void LifeSquareCommentInputComponent::pickPictureFromAlbum()
{
    if (quint64(m_pictures.size()) >= kMostPictures) {
        showMessage(QStringLiteral("照片选择已达上限"));
        return;
    }
    if (!m_controller)
        return;
    auto* picker = new ImagePickerController(this);
    picker->setMaximumSelection(kMostPictures);
    picker->setSelectedAssets(selectedAsset());
    zq_pushViewController(m_controller, picker, true);
}

void LifeSquareCommentInputComponent::didSelectAssets(ImagePickerController* picker, const QList<ZqAsset>& assets)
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
        setPictures(std::move(pictures));
    });
}

void LifeSquareCommentInputComponent::imagePickerControllerDidCancelPick(ImagePickerController* picker)
{
    zq_popViewControllerAnimated(picker, true);
}

void LifeSquareCommentInputComponent::didFinishTakingPhoto(ImagePickerController*, const UIImage& image)
{
    m_camera.savePhoto(image);
}

void LifeSquareCommentInputComponent::deletePhotoAtIndex(int index)
{
    if (index < 0 || index >= m_pictures.size())
        return;
    m_pictures.removeAt(index);
    // The board has already dropped its tile.
    if (m_squareCommentToolPanel)
        m_squareCommentToolPanel->setSelectPhotoCount(quint64(m_pictures.size()));
    changeEnablesReturnKeyAutomatically();
}

void LifeSquareCommentInputComponent::chatInputViewTakePic()
{
    if (quint64(m_pictures.size()) >= kMostPictures) {
        ProgressHUDExt::instance().show(true, platform::format("照片不能超过%d张！", kMostPictures));
        return;
    }
    m_camera.takePicture(m_controller);
}

void LifeSquareCommentInputComponent::didFinishPickingImage(CameraPickerController* picker, const UIImage& originalImage)
{
    m_camera.pickerFinished(picker, originalImage);
}

void LifeSquareCommentInputComponent::cameraPickerControllerDidCancel(CameraPickerController* picker)
{
    m_camera.pickerCancelled(picker);
}
