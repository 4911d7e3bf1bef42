#include "weibo/controller/editor/WeiboEditorViewController.h"

#include "weibo/controller/DraftsViewController.h"
#include "weibo/detail/WeiboScreens.h"
#include "weibo/service/WeiboSourceInterface.h"
#include "weibo/view/PickMultiPicView.h"

#include "message/ChatMsgProcess.h"

#include "ui_framework/controller/UnsentTexts.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/PlaceholderTextView.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/NotificationCenter.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"
#include "uikit/UISwipeGestureRecognizer.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// How long the smiley board takes to go down when the input is hidden.
constexpr double kEditorSmileyHideDuration = 0.25;

} // namespace

WeiboEditorViewController* WeiboEditorViewController::initWithEditorState(qint32 state,
                                                                          const YbQXEntpWeiboV2TopicPtr& rootTopic,
                                                                          const YbQXEntpWeiboV2ReplyPtr& reply,
                                                                          const DraftObjectPtr& draftWeibo)
{
    auto* screen = create<WeiboEditorViewController>();
    screen->m_rootTopic = rootTopic;
    screen->m_reply = reply;
    screen->m_draftWeibo = draftWeibo;
    screen->m_currentControllerState = state;
    screen->clearWeiboCacheInFriendCirlcle();
    return screen;
}

WeiboEditorViewController* WeiboEditorViewController::initWithShareImage(const UIImage& image, const UIImage& bigImg)
{
    auto* screen = create<WeiboEditorViewController>();
    auto picture = std::make_shared<PickAsset>();
    picture->thumbImg = image;
    picture->fullScreenImg = bigImg;
    picture->url = PickAsset::kNoAssetURL;
    picture->is3dPicture = 0;
    screen->m_selectedPhotos = {picture};
    return screen;
}

void WeiboEditorViewController::installMaker()
{
    WeiboScreens& screens = WeiboScreens::shared();
    screens.installEditor([](qint64 state, const YbQXEntpWeiboV2TopicPtr& rootTopic,
                             const YbQXEntpWeiboV2ReplyPtr& reply, const DraftObjectPtr& draft) -> UIViewController* {
        return initWithEditorState(qint32(state), rootTopic, reply, draft);
    });
    screens.installSharedPictureEditor([](const UIImage& thumbnail, const UIImage& full) -> UIViewController* {
        return initWithShareImage(thumbnail, full);
    });
}

WeiboEditorViewController::~WeiboEditorViewController()
{
    if (m_weiboEditorComponent) {
        m_weiboEditorComponent->removeNotification();
        m_weiboEditorComponent->setDelegate(nullptr);
    }
    // The panel lets go of the text view and the grid before the view goes.
    m_weiboEditorComponent.reset();
}

QString WeiboEditorViewController::titleKeyOfState(qint32 state)
{
    switch (state) {
    case NewWeibo:
        return u"YbQXWeiboEditorViewController_define_kCreateTitle"_s;
    case Forward:
        return u"YbQXWeiboEditorViewController_define_kForwardTitle"_s;
    case Comment:
        return u"YbQXWeiboEditorViewController_define_kCommentTitle"_s;
    case Reply:
        return u"YbQXWeiboEditorViewController_define_kReplyTitle"_s;
    default:
        return {};
    }
}

qint32 WeiboEditorViewController::limitOfState(qint32 state)
{
    return state == NewWeibo ? kNewWeiboLimit : kCommentLimit;
}

QString WeiboEditorViewController::placeholderText() const
{
    switch (m_currentControllerState) {
    case NewWeibo:
        return platform::localizedString(u"YbQXWeiboEditorViewController_define_kCreateTipString"_s);
    case Reply: {
        const QString nickname = m_reply && m_reply->user ? m_reply->user->nickname : QString();
        return platform::format(kReplyPlaceholderFormat, nickname);
    }
    default:
        return platform::localizedString(u"YbQXWeiboEditorViewController_define_kCommentTipString"_s);
    }
}

void WeiboEditorViewController::clearWeiboCacheInFriendCirlcle()
{
    // A reopened draft's failed send left its entry in both timelines under the draft's time.
    DraftsViewController::clearWeiboCatheInFriendCirlcle(m_draftWeibo ? m_draftWeibo->time : u"0"_s);
    platform::NotificationCenter::defaultCenter().post(WeiboSourceInterface::kReloadWeiboNotification);
}

// MARK: building

void WeiboEditorViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    if (UINavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
    initPropertyValue();
    createTopView();
    createBottomView();
    createInputView();
    setSendButtonCouldBeUse();
    addNotification();
}

void WeiboEditorViewController::initPropertyValue()
{
    if (m_draftWeibo) {
        for (const QString& path : DraftObject::picPaths(m_draftWeibo->pic)) {
            auto picture = std::make_shared<PickAsset>();
            const UIImage image = UIImage::imageWithContentsOfFile(path);
            picture->thumbImg = image;
            picture->fullScreenImg = image;
            picture->url = PickAsset::kNoAssetURL;
            picture->is3dPicture = m_draftWeibo->has3dPicture;
            m_selectedPhotos << picture;
        }
    }
    m_atNamesDictionary.clear();
    m_limitCharaterCount = limitOfState(m_currentControllerState);
    m_isNeedDrafts = false;
}

void WeiboEditorViewController::createTopView()
{
    ZqCommonNavigationHeader* header = navigationHeader();
    const QString titleKey = titleKeyOfState(m_currentControllerState);
    header->setupTitle(titleKey.isEmpty() ? QString() : platform::localizedString(titleKey));
    header->setupLeftButtonWithDefaultImage();
    header->setupRightButtonNormalStateImage(UIImage::imageNamed(u"topnav_save.png"_s),
                                             UIImage::imageNamed(u"topnav_save_select.png"_s));
}

void WeiboEditorViewController::createBottomView()
{
    m_weiboEditorComponent = WeiboEditorComponent::initWithController(this, m_rootTopic, m_currentControllerState,
                                                                      m_limitCharaterCount);
    m_weiboEditorComponent->setDelegate(this);
    m_weiboEditorComponent->setSelectedPhoto(m_selectedPhotos);
}

void WeiboEditorViewController::createInputView()
{
    UIView* bottom = m_weiboEditorComponent->bottomView();
    const double panelHeight = bottom->frame().height() - WeiboEditorComponent::kSmileyViewHeight;
    m_contentScrollView = new UIScrollView(QRectF(0, gNavigationHeaderHeight, gScreenWidth,
                                                  gViewHeight - gNavigationHeaderHeight - panelHeight));
    m_contentScrollView->setBackgroundColor(Qt::white);
    view()->insertSubviewBelow(m_contentScrollView, bottom);

    m_inputAreaView = new PlaceholderTextView(QRectF(0, 0, gScreenWidth, 0));
    m_inputAreaView->setPlaceholder(placeholderText());
    m_inputAreaView->setTextColor(kTextColor);
    m_inputAreaView->setFont(UIFont::systemFontOfSize(14));
    m_inputAreaView->setBackgroundColor(Qt::white);
    m_contentScrollView->addSubview(m_inputAreaView);

    m_pickMultiPicVw = PickMultiPicView::editorGrid();
    m_pickMultiPicVw->setFPicFrameSize(kPictureSize);
    m_contentScrollView->addSubview(m_pickMultiPicVw);

    m_weiboEditorComponent->setInputView(m_inputAreaView);
    m_weiboEditorComponent->setPickMultiPic(m_pickMultiPicVw);
    if (m_draftWeibo)
        loadDraft();
    else if (m_currentControllerState != NewWeibo)
        showUnsentText();
    if (!m_selectedPhotos.isEmpty())
        drawPickSelectedPictures(m_selectedPhotos.first()->is3dPicture != 1);
    else
        resetSubViewsFrame(bottom->frame());
    m_contentScrollView->setContentOffset(QPointF(0, 0), true);
}

void WeiboEditorViewController::loadDraft()
{
    m_inputAreaView->setText(m_draftWeibo->content);
    m_backupInputStr = m_inputAreaView->text();
    // The people picked before the draft was kept resolve to their ids again, not by name.
    m_weiboEditorComponent->mergeAtNames(weibo_editor_text::tableOfDraftAt(m_draftWeibo->at));
    m_inputAreaView->refreshPlaceholder();
    refreshInputStringCount();
}

void WeiboEditorViewController::showUnsentText()
{
    const QString unsent = unsent_texts::take(unsentTextKey());
    if (unsent.isEmpty())
        return;
    m_inputAreaView->setText(unsent);
    m_backupInputStr = unsent;
    m_inputAreaView->refreshPlaceholder();
    refreshInputStringCount();
}

QString WeiboEditorViewController::unsentTextKey() const
{
    // The login user's own: another account logged in later never sees it.
    return u"weibo-editor/%1/%2/%3/%4"_s.arg(CurUserInfo::instance().getCurUid())
        .arg(m_currentControllerState)
        .arg(m_rootTopic ? m_rootTopic->tid : 0)
        .arg(m_reply ? m_reply->rid : 0);
}

void WeiboEditorViewController::addNotification()
{
    m_weiboEditorComponent->addNotification();
    m_observedContentHeight = m_inputAreaView->contentHeight();
    auto* swipeRecognizer = new UISwipeGestureRecognizer([this](UIGestureRecognizer* recognizer) {
        if (recognizer->state() == UIGestureRecognizerState::Ended)
            swipe(recognizer);
    });
    swipeRecognizer->setDirection(UISwipeGestureRecognizerDirectionFlag::Up | UISwipeGestureRecognizerDirectionFlag::Down);
    m_contentScrollView->addGestureRecognizer(swipeRecognizer);
}

void WeiboEditorViewController::viewWillAppear(bool animated)
{
    ZqBaseViewController::viewWillAppear(animated);
    if (m_weiboEditorComponent)
        m_weiboEditorComponent->bottomView()->setHidden(false);
}

void WeiboEditorViewController::viewDidAppear(bool animated)
{
    ZqBaseViewController::viewDidAppear(animated);
    // The keyboard opens on arrival and on every return from a picker; the text view can take
    // it only once the view is in the window.
    if (m_inputAreaView && !m_inputAreaView->isFirstResponder())
        m_inputAreaView->becomeFirstResponder();
}

void WeiboEditorViewController::viewWillDisappear(bool animated)
{
    ZqBaseViewController::viewWillDisappear(animated);
    if (m_weiboEditorComponent)
        m_weiboEditorComponent->bottomView()->setHidden(true);
    // However the editor is left (its back button, the back key), an unsent forward, comment or
    // reply waits for the next opening on the same topic; a new microblog has its draft question.
    if (isMovingFromParentViewController() && m_currentControllerState != NewWeibo && !m_sent && m_inputAreaView)
        unsent_texts::keep(unsentTextKey(), m_inputAreaView->text());
}

// MARK: layout

void WeiboEditorViewController::resetSubViewsFrame(const QRectF& bottomViewFrame)
{
    if (!m_contentScrollView || !m_inputAreaView || !m_pickMultiPicVw)
        return;
    const qreal available = bottomViewFrame.top() - m_contentScrollView->frame().top();
    const qreal content = m_inputAreaView->contentHeight();
    const bool withPictures = !m_selectedPhotos.isEmpty();
    const bool panelShown = m_weiboEditorComponent && m_weiboEditorComponent->panelIsShow();
    qreal height = 0;
    if (!panelShown)
        height = withPictures ? content : std::max(content, available);
    else
        height = withPictures ? std::min(content, available) : available;

    QRectF text = m_inputAreaView->frame();
    text.setHeight(height);
    m_inputAreaView->setFrame(text);
    QRectF grid = m_pickMultiPicVw->frame();
    grid.moveTop(text.bottom());
    m_pickMultiPicVw->setFrame(grid);
    m_contentScrollView->setContentSize(QSizeF(m_contentScrollView->contentSize().width(), grid.bottom()));
    m_contentScrollView->setContentOffset(QPointF(0, 0), true);
    m_observedContentHeight = m_inputAreaView->contentHeight();
}

void WeiboEditorViewController::observeContentSize()
{
    // A content size that did not change is no change.
    if (!m_inputAreaView || m_inputAreaView->contentHeight() == m_observedContentHeight || !m_weiboEditorComponent)
        return;
    resetSubViewsFrame(m_weiboEditorComponent->bottomView()->frame());
}

void WeiboEditorViewController::resetSubViewsFrameWithKeyboardFrame(const QRectF& keyboardFrame, double duration)
{
    if (!m_weiboEditorComponent)
        return;
    UIView* bottom = m_weiboEditorComponent->bottomView();
    const double statusBar = gIsIOS7OrLater ? 0 : 20;
    QRectF target = bottom->frame();
    target.moveTop(keyboardFrame.top() - statusBar - m_weiboEditorComponent->toolBar()->frame().height());
    resetSubViewsFrame(target);
    const QPointer<UIView> guard(bottom);
    UIView::animate(duration, [guard, target] {
        if (guard)
            guard->setFrame(target);
    });
    if (m_inputAreaView) {
        const NSRange selected = m_inputAreaView->selectedRange();
        m_inputAreaView->scrollRangeToVisible(NSRange{selected.location + selected.length, 0});
    }
}

void WeiboEditorViewController::hideInputView()
{
    if (!m_weiboEditorComponent || !m_weiboEditorComponent->panelIsShow())
        return;
    m_weiboEditorComponent->setSmileyViewIsShow(false);
    m_weiboEditorComponent->setPanelIsShow(false);
    if (m_inputAreaView && m_inputAreaView->isFirstResponder()) {
        // The keyboard's notification moves the panel down.
        m_inputAreaView->resignFirstResponder();
        return;
    }
    resetSubViewsFrameWithKeyboardFrame(
        QRectF(0, gScreenHeight, gScreenWidth, WeiboEditorComponent::kSmileyViewHeight), kEditorSmileyHideDuration);
}

void WeiboEditorViewController::swipe(UIGestureRecognizer*)
{
    hideInputView();
}

// MARK: text, counter and send button

void WeiboEditorViewController::refleshCountLabelAndbeBothButton(UITextView* textView)
{
    if (textView)
        ChatMsgProcess::processDeleteSmilelyToTextView(*textView, m_backupInputStr);
    refreshInputStringCount();
    setSendButtonCouldBeUse();
    if (m_inputAreaView) {
        m_inputAreaView->refreshPlaceholder();
        m_backupInputStr = m_inputAreaView->text();
    }
    observeContentSize();
}

void WeiboEditorViewController::refreshInputStringCount()
{
    if (!m_weiboEditorComponent || !m_weiboEditorComponent->toolBar() || !m_inputAreaView)
        return;
    UILabel* count = m_weiboEditorComponent->countLabel();
    if (!count)
        return;
    const int remaining = m_limitCharaterCount - weibo_editor_text::weightedLengthOfContent(m_inputAreaView->text());
    count->setText(platform::format("%d", remaining));
    count->setTextColor(remaining < 0 ? kCountOverColor : kCountColor);
}

void WeiboEditorViewController::setSendButtonCouldBeUse()
{
    // A forward may always be sent (it has a text of its own) and never offers a draft.
    if (m_currentControllerState == Forward)
        return;
    m_isNeedDrafts = false;
    const bool hasText = m_inputAreaView && !m_inputAreaView->text().trimmed().isEmpty();
    if (!m_selectedPhotos.isEmpty() || hasText) {
        m_isNeedDrafts = true;
        setSendButtonEnable(true);
    } else {
        setSendButtonEnable(false);
    }
}

void WeiboEditorViewController::setSendButtonEnable(bool enable)
{
    if (m_weiboEditorComponent && m_weiboEditorComponent->smileyView()) {
        if (UIButton* send = m_weiboEditorComponent->smileyView()->sendButton())
            send->setEnabled(enable);
    }
    if (UIButton* send = navigationHeader()->rightButton())
        send->setEnabled(enable);
}

// MARK: pictures

void WeiboEditorViewController::drawPickSelectedPictures(bool hasAddButton)
{
    if (!m_weiboEditorComponent || !m_pickMultiPicVw || !m_inputAreaView)
        return;
    m_selectedPhotos = m_weiboEditorComponent->selectedPhotos();
    setSendButtonCouldBeUse();
    m_pickMultiPicVw->removeAllViews();
    const QRectF text = m_inputAreaView->frame();
    const auto x = float(text.left() + 10);
    const auto y = float(text.bottom());
    if (hasAddButton)
        m_pickMultiPicVw->drawWeiboTopicImages(m_selectedPhotos, x, y);
    else
        m_pickMultiPicVw->drawWeiboTopicImages(m_selectedPhotos, x, y, false);
    resetSubViewsFrame(m_weiboEditorComponent->bottomView()->frame());
}

void WeiboEditorViewController::removePhotoAtIndex(qint64 index)
{
    if (m_weiboEditorComponent)
        m_weiboEditorComponent->removeSelectPicAtIndex(index);
}
