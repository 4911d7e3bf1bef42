#include "weibo/controller/editor/WeiboEditorComponent.h"

#include "weibo/controller/editor/detail/WeiboAlbumSaver.h"
#include "weibo/view/PickMultiPicView.h"

#include "richtext/ImageManager.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/common_framework/YbCommonFunc.h"

#include "platform/Format.h"
#include "platform/Log.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

namespace {

const QColor kCountLabelTextColor(128, 128, 128);
const QColor kCountLabelBackground(240, 239, 238);
constexpr double kSmileyBoardSeconds = 0.25;
// A keyboard frame this far down is the platform's parked keyboard, reported 4000 points low.
constexpr double kParkedKeyboardMaxY = 1000;
constexpr double kParkedKeyboardShift = 4000;

} // namespace

WeiboEditorComponent::WeiboEditorComponent(UIViewController* controller, const YbQXEntpWeiboV2TopicPtr& rootTopic,
                                           int editorState, int limitCount)
    : m_controller(controller), m_rootTopic(rootTopic), m_currentControllerState(editorState),
      m_limitCharaterCount(limitCount), m_library(std::make_unique<weibo_editor_detail::WeiboAlbumSaver>())
{
    createSubView();
}

WeiboEditorComponent::~WeiboEditorComponent()
{
    *m_alive = false;
    removeNotification();
    if (m_toolBar)
        m_toolBar->setDelegate(nullptr);
    if (m_smileyView)
        m_smileyView->setDelegate(nullptr);
    if (m_inputAreaView && m_inputAreaView->delegate() == this)
        m_inputAreaView->setDelegate(nullptr);
    if (m_pickMultiPicVw) {
        m_pickMultiPicVw->setAddPicAction({});
        if (m_pickMultiPicVw->delegate() == this)
            m_pickMultiPicVw->setDelegate(nullptr);
    }
    if (m_camera)
        m_camera->setDelegate(nullptr);
    if (m_albumPicker)
        m_albumPicker->setDelegate(nullptr);
    if (m_atPicker)
        m_atPicker->setDelegate(nullptr);
    if (m_tagPicker)
        m_tagPicker->setDelegate(nullptr);
}

// --- Building the views ---

void WeiboEditorComponent::createSubView()
{
    const QString commentName = m_rootTopic && m_rootTopic->user ? m_rootTopic->user->nickname : QString();
    m_toolBar = YbQXWeiboEditToolView::initWithFrame(QRectF(0, 0, gScreenWidth, 0), commentName);
    m_toolBar->setState(m_currentControllerState);
    m_toolBar->setBackgroundColor(Qt::white);
    m_toolBar->refreshBothButtonState(m_beBothSend);
    m_toolBar->setDelegate(this);

    m_bottomView = new UIView(QRectF(0, 0, gScreenWidth, m_toolBar->frame().height()));
    m_bottomView->setBackgroundColor(Qt::white);
    if (m_controller)
        m_controller->view()->addSubview(m_bottomView);
    m_bottomView->addSubview(m_toolBar);
    createCountLabel();
    createSmileyView();
}

void WeiboEditorComponent::createCountLabel()
{
    // It stands above the tool bar's upper edge, at its right end.
    m_countLabel = new UILabel(QRectF(270, -20, 50, 20));
    m_countLabel->setTextColor(kCountLabelTextColor);
    m_countLabel->setBackgroundColor(kCountLabelBackground);
    m_countLabel->setText(platform::format(u"%d", m_limitCharaterCount));
    m_countLabel->setTextAlignment(NSTextAlignment::Center);
    m_countLabel->setFont(UIFont::systemFontOfSize(13));
    m_countLabel->layer()->setCornerRadius(10);
    m_countLabel->setClipsToBounds(true);
    m_toolBar->addSubview(m_countLabel);
}

void WeiboEditorComponent::createSmileyView()
{
    const double toolBarHeight = m_toolBar->frame().height();
    m_smileyView = new SmileyView(QRectF(0, toolBarHeight, m_bottomView->frame().width(), kSmileyViewHeight), false, false);
    m_smileyView->setDelegate(this);
    m_bottomView->addSubview(m_smileyView);
    QRectF frame = m_bottomView->frame();
    frame.setHeight(toolBarHeight + kSmileyViewHeight);
    const double hostHeight = m_controller ? m_controller->view()->frame().height() : gScreenHeight;
    frame.moveTop(hostHeight - frame.height());
    m_bottomView->setFrame(frame);
}

// --- Set-up by the screen ---

void WeiboEditorComponent::setSelectedPhoto(const QList<PickAssetPtr>& photos)
{
    m_selectedPhotos = photos;
}

void WeiboEditorComponent::setInputView(UITextView* inputAreaView)
{
    if (m_inputAreaView && m_inputAreaView->delegate() == this)
        m_inputAreaView->setDelegate(nullptr);
    m_inputAreaView = inputAreaView;
    if (m_inputAreaView)
        m_inputAreaView->setDelegate(this);
}

void WeiboEditorComponent::setPickMultiPic(PickMultiPicView* pickMultiPicVw)
{
    m_pickMultiPicVw = pickMultiPicVw;
    if (!m_pickMultiPicVw)
        return;
    const std::weak_ptr<bool> alive = m_alive;
    m_pickMultiPicVw->setAddPicAction([this, alive] {
        if (!alive.expired())
            onPicture();
    });
    m_pickMultiPicVw->setDelegate(this);
    m_pickMultiPicVw->setParentVC(m_controller);
}

void WeiboEditorComponent::addNotification()
{
    m_keyboardObserver = platform::NotificationCenter::defaultCenter().addObserver(
        UIKeyboardWillChangeFrameNotification,
        [this](const platform::Notification& notification) { keyboardFrameChanged(notification); });
}

void WeiboEditorComponent::removeNotification()
{
    m_keyboardObserver.reset();
}

void WeiboEditorComponent::mergeAtNames(const weibo_editor_text::AtNamesDictionary& entries)
{
    m_atNamesDictionary.insert(entries);
}

// --- The waiting overlay ---

void WeiboEditorComponent::showMaskView(const QString& text)
{
    if (!m_maskViewLoad && m_controller) {
        UIView* host = m_controller->view();
        auto* overlay = new HUDPanelView(host);
        overlay->setRemoveFromSuperViewOnHide(true);
        host->addSubview(overlay);
        overlay->show(true);
        m_maskViewLoad = overlay;
    }
    if (m_maskViewLoad)
        m_maskViewLoad->setLabelText(text);
}

void WeiboEditorComponent::hideMaskView()
{
    if (m_maskViewLoad)
        m_maskViewLoad->hide(false);
    m_maskViewLoad = nullptr;
}

// --- Following the keyboard ---

void WeiboEditorComponent::keyboardFrameChanged(const platform::Notification& notification)
{
    // The keyboard went down for the smiley board, which now stands in its place.
    if (m_smileyViewIsShow)
        return;
    QRectF keyboardFrame = notification.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRectF();
    const double duration = notification.userInfo.value(UIKeyboardAnimationDurationUserInfoKey).toDouble();
    LOG_DEBUG("------ userInfo = %@", notification.userInfo);
    LOG_DEBUG("------  self.weiboEditorComponentFrame = %@", QVariant(m_bottomView ? m_bottomView->frame() : QRectF()));
    LOG_DEBUG("------ keyboardFrame = %@", QVariant(keyboardFrame));
    if (keyboardFrame.left() < 0)
        return;
    if (keyboardFrame.bottom() > kParkedKeyboardMaxY)
        keyboardFrame.translate(0, -kParkedKeyboardShift);
    if (m_delegate)
        m_delegate->resetSubViewsFrameWithKeyboardFrame(keyboardFrame, duration);
}

void WeiboEditorComponent::onSelectedSmileyView()
{
    if (!m_inputAreaView)
        return;
    if (m_smileyViewIsShow) {
        // The keyboard comes back, and its notification moves the panel.
        m_smileyViewIsShow = false;
        m_inputAreaView->becomeFirstResponder();
        return;
    }
    m_smileyViewIsShow = true;
    m_panelIsShow = true;
    if (m_inputAreaView->isFirstResponder())
        m_inputAreaView->resignFirstResponder();
    const double boardHeight = m_smileyView ? m_smileyView->frame().height() : kSmileyViewHeight;
    if (m_delegate)
        m_delegate->resetSubViewsFrameWithKeyboardFrame(
            QRectF(0, gScreenHeight - boardHeight, gScreenWidth, boardHeight), kSmileyBoardSeconds);
    m_inputAreaView->scrollRangeToVisible(m_inputAreaView->selectedRange());
}

// --- The text view ---

bool WeiboEditorComponent::textViewShouldBeginEditing(UITextView*)
{
    m_smileyViewIsShow = false;
    m_panelIsShow = true;
    return true;
}

void WeiboEditorComponent::textViewDidChange(UITextView*)
{
    reportTextChange();
}

void WeiboEditorComponent::scrollViewWillBeginDragging(UIScrollView*)
{
    if (m_delegate)
        m_delegate->hideInputView();
}

void WeiboEditorComponent::reportTextChange()
{
    if (m_delegate && m_inputAreaView)
        m_delegate->refleshCountLabelAndbeBothButton(m_inputAreaView);
}

void WeiboEditorComponent::insertAtSelection(const QString& text)
{
    if (m_inputAreaView)
        m_inputAreaView->replaceSelection(text);
}

void WeiboEditorComponent::makeInputFirstResponder()
{
    if (m_inputAreaView && !m_inputAreaView->isFirstResponder())
        m_inputAreaView->becomeFirstResponder();
}

// --- Smileys and emoji ---

void WeiboEditorComponent::systemSmileyDidSelectedAtIndex(int smileyId)
{
    const QString name = ImageManager::instance().smileyNameForId(smileyId);
    if (name.isEmpty())
        return;
    insertAtSelection(platform::format(u"[%@]", name));
    reportTextChange();
}

void WeiboEditorComponent::emojiSmileyDidSelectedWithMsg(const QString& emoji)
{
    if (emoji.isEmpty())
        return;
    insertAtSelection(emoji);
    reportTextChange();
}

void WeiboEditorComponent::smileyDidReturn()
{
    if (!m_inputAreaView)
        return;
    // The board's delete key works on the end of the text, wherever the caret stands; a
    // bracketed smiley name goes one character at a time.
    QString text = m_inputAreaView->text();
    if (text.isEmpty())
        return;
    const bool emojiAtEnd = text.size() > 1 && ImageManager::instance().arrEmojiSmiley().contains(text.right(2));
    text.chop(emojiAtEnd ? 2 : 1);
    m_inputAreaView->setText(text);
    reportTextChange();
}

void WeiboEditorComponent::smileyViewOnSendMsg()
{
    if (m_delegate)
        m_delegate->onSendWeibo();
}

// --- Mentions and topics ---

void WeiboEditorComponent::onAtFriends()
{
    if (!m_controller)
        return;
    m_atPicker = SelectAtViewController::initWithDelegate(this);
    zq_pushViewController(m_controller, m_atPicker, true);
}

void WeiboEditorComponent::didSelectedAtComplete(const QList<SelectAtUser>& users)
{
    QString insertion;
    for (const SelectAtUser& user : users) {
        if (!user.strName.isEmpty())
            insertion += weibo_editor_text::addPickedMention(m_atNamesDictionary, user.uid, user.strName);
    }
    insertAtSelection(insertion);
    reportTextChange();
}

void WeiboEditorComponent::onTopicSelected()
{
    if (!m_controller)
        return;
    m_tagPicker = new TagSelectViewController();
    m_tagPicker->setDelegate(this);
    zq_pushViewController(m_controller, m_tagPicker, true);
}

void WeiboEditorComponent::didSelectTheWeiboTag(const QString& tag)
{
    if (YbCommonFunc::stringIsNullOrEmpty(tag))
        return;
    insertAtSelection(tag + QLatin1Char(' '));
    reportTextChange();
}

// --- The both-send switch ---

void WeiboEditorComponent::onChangeBothButton()
{
    m_beBothSend = !m_beBothSend;
    if (m_toolBar)
        m_toolBar->refreshBothButtonState(m_beBothSend);
}
