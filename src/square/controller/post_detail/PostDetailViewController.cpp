#include "square/controller/post_detail/PostDetailViewController.h"

#include "square/model/SquareScopeRecords.h"
#include "square/controller/post_detail/detail/PostDetailSupport.h"
#include "square/service/PostService.h"

#include "user/core/UserInterface.h"

#include "richtext/input/InputPanel.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/network/URLErrors.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include "uikit/UIImage.h"
#include "uikit/UITabBar.h"
#include "uikit/UITabBarController.h"

#include <any>

using namespace std::chrono_literals;

namespace {

constexpr double kDetailToastSeconds = 1;
constexpr auto kDetailGoneLeaveDelay = 1100ms;
constexpr auto kDetailDeletedLeaveDelay = 1500ms;

const QString kDetailPostGone = QStringLiteral("原帖不存在");
const QString kDetailMissingRegion = QStringLiteral("缺少参数region_id或region_id为空");

// The texts a lookup of an unknown host fails with: the platform's wording and ours.
bool isUnknownHostText(const QString& text)
{
    return text == QStringLiteral("未能找到使用指定的服务主机名") || text == URLErrors::description(URLErrors::CannotFindHost);
}

quint64 detailViewerUid()
{
    const auto user = UserInterface::singleton();
    return user ? user->curUserUid() : 0;
}

} // namespace

PostDetailViewController::PostDetailViewController() = default;

PostDetailViewController::~PostDetailViewController()
{
    // Shown sheets and alerts outlive the screen in the alert window.
    if (m_moreSheet)
        m_moreSheet->setDelegate(nullptr);
    for (UIAlertView* alert : m_openAlerts) {
        if (alert)
            alert->setDelegate(nullptr);
    }
}

void PostDetailViewController::initData()
{
    ZqBasePullRefreshTableViewController::initData();
    m_postService = ZqBaseService::create<PostService>();
    m_isFirstComment = false;
    m_reloadPostObserver = platform::NotificationCenter::defaultCenter().addObserver(
        PostService::kReloadPostNotification, [this](const platform::Notification& note) { handleDataChange(note); });
}

void PostDetailViewController::initContentView()
{
    ZqBasePullRefreshTableViewController::initContentView();
    UITableView* table = contentTableView();
    table->setBackgroundColor(QColor(241, 239, 239));
    addLoadMoreFooterView();
}

void PostDetailViewController::initNavigationHeader()
{
    ZqBasePullRefreshTableViewController::initNavigationHeader();
    navigationHeader()->setupTitle(QStringLiteral("主题帖"));
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("post_detail_more.png")),
                                                         UIImage::imageNamed(QStringLiteral("post_detail_more_select.png")));
}

void PostDetailViewController::initServiceData()
{
    ZqBasePullRefreshTableViewController::initServiceData();
    if (!CommonMethods::isNetworkAvaible(false)) {
        showToast(QStringLiteral("暂无网络连接"));
        return;
    }
    m_hub = new HUDPanelView(view());
    m_hub->setRemoveFromSuperViewOnHide(true);
    m_hub->setLabelText(platform::localizedString(QStringLiteral("AppListViewController_showHUD_being_loaded")));
    view()->addSubview(m_hub);
    m_hub->show(true);

    const QPointer<PostDetailViewController> guard(this);
    const quint64 postId = m_postID;
    const auto failed = [guard, postId](const QString& text) {
        if (guard) {
            guard->firstLoadFailed(text);
        } else if (text == kDetailPostGone) {
            // The screen went first; the lists still drop the gone post.
            PostService::removePostInCachesByPostID(postId);
            platform::NotificationCenter::defaultCenter().post(PostService::kDeletePostNotification, postId);
        }
    };
    m_postService->getPostDetailByPostID(
        m_postID,
        [guard](const std::shared_ptr<PostInfo>& post) {
            if (!guard)
                return;
            guard->m_postInfo = post;
            guard->getPraiseList();
        },
        failed);
}

void PostDetailViewController::firstLoadFailed(const QString& text)
{
    hideHub();
    if (text == kDetailPostGone) {
        ProgressHUDEx::instance().showDetailMsg(QStringLiteral("帖子已被删除，何必单恋一枝花，去其他帖子看看吧。"), kDetailToastSeconds);
        dropDeletedPost();
        leaveAfter(kDetailGoneLeaveDelay);
        return;
    }
    showToast(isUnknownHostText(text) ? QStringLiteral("获取失败，请稍后再试") : text);
}

void PostDetailViewController::getPraiseList()
{
    const QPointer<PostDetailViewController> guard(this);
    m_postService->getPraiseListByPostID(
        m_postID,
        [guard] {
            if (!guard)
                return;
            guard->m_postPraiseArray = SquareCacheManager::instance().postPraiseArrayForId(guard->m_postID);
            guard->getCommentList();
        },
        [guard](const QString& text) {
            if (guard)
                guard->firstLoadFailed(text);
        });
}

void PostDetailViewController::getCommentList()
{
    const QPointer<PostDetailViewController> guard(this);
    m_commentPageLoading = true;
    m_postService->getCommentListByPostID(
        m_postID,
        [guard](bool hasMore) {
            if (!guard)
                return;
            guard->m_commentPageLoading = false;
            guard->hideHub();
            if (!hasMore)
                guard->setNoMore(false);
            guard->m_postCommentWithReplayArray = SquareCacheManager::instance().postCommentWithReplyArrayForId(guard->m_postID);
            guard->contentTableView()->reloadData();
            guard->scrollToCommentsOnce();
        },
        [guard](const QString& text) {
            if (!guard)
                return;
            guard->m_commentPageLoading = false;
            guard->firstLoadFailed(text);
        });
}

void PostDetailViewController::scrollToCommentsOnce()
{
    if (!m_isScrollToComment || m_scrolledToComments)
        return;
    if (contentTableView()->numberOfRowsInSection(kCommentSection) < 1)
        return;
    m_scrolledToComments = true;
    contentTableView()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, kCommentSection),
                                               UITableViewScrollPosition::Top, true);
}

void PostDetailViewController::viewDidLoad()
{
    ZqBasePullRefreshTableViewController::viewDidLoad();
    const QString placeholder
        = platform::localizedString(QStringLiteral("PostDetailViewController_panelTool_placeHolder_IWouldLikeToSaySomething"));
    m_firstInputComponet = std::make_unique<LifeSquareCommentInputComponent>(placeholder, true, this, 0);
    m_firstInputComponet->setDelegate(this);
    m_inputComponent = std::make_unique<LifeSquareCommentInputComponent>(placeholder, true, this, 1);
    m_inputComponent->setDelegate(this);
    // The comments handed to the factory are not kept, so at this point there is nothing to
    // scroll to; the first comment page does it once it is shown.
    scrollToCommentsOnce();
}

void PostDetailViewController::viewDidAppear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewDidAppear(animated);
    for (LifeSquareCommentInputComponent* input : {m_firstInputComponet.get(), m_inputComponent.get()}) {
        if (input)
            input->addObserverForUIKeyboard();
    }
}

void PostDetailViewController::viewWillDisappear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewWillDisappear(animated);
    if (presentedViewController())
        return;
    if (UITabBarController* tabs = tabBarController(); tabs && tabs->tabBar()->isHidden())
        return;
    for (LifeSquareCommentInputComponent* input : {m_firstInputComponet.get(), m_inputComponent.get()}) {
        if (input)
            input->hideInputPanel();
    }
}

void PostDetailViewController::viewDidDisappear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewDidDisappear(animated);
    for (LifeSquareCommentInputComponent* input : {m_firstInputComponet.get(), m_inputComponent.get()}) {
        if (input)
            input->removeObserverForUIKeyboard();
    }
}

void PostDetailViewController::loadMoreData()
{
    ZqBasePullRefreshTableViewController::loadMoreData();
    UITableView* table = contentTableView();
    if (m_commentPageLoading) {
        zq_endLoadMore(table);
        return;
    }
    m_commentPageLoading = true;
    const QPointer<PostDetailViewController> guard(this);
    m_postService->getCommentListMoreByPostID(
        m_postID,
        [guard](bool hasMore) {
            if (!guard)
                return;
            guard->m_commentPageLoading = false;
            guard->setNoMore(hasMore);
            UITableView* table = guard->contentTableView();
            table->reloadData();
            zq_endLoadMore(table);
        },
        [guard](const QString& text) {
            if (!guard)
                return;
            guard->m_commentPageLoading = false;
            zq_endLoadMore(guard->contentTableView());
            guard->showToast(text);
        });
}

void PostDetailViewController::setNoMore(bool hasMore)
{
    zq_setLoadMoreFlag(contentTableView(), hasMore ? ZqRefreshLoadMoreContentView::LoadMoreAvailable
                                                   : ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
}

void PostDetailViewController::rightHeaderButtonClick(UIButton*)
{
    LOG_INFO("onMore");
    const std::shared_ptr<ScopeInfo> scope = m_postInfo ? m_postInfo->scope : nullptr;
    if (!scope || (scope->type != ScopeInfo::TypeCommunity && scope->type != ScopeInfo::TypeTeam))
        return;
    const quint64 author = m_postInfo->user ? m_postInfo->user->uid : 0;
    if (author != 0 && author == detailViewerUid()) {
        actionSheetPraiseAndDelete();
        return;
    }
    switch (scope->role) {
    case 2:
    case 3:
        actionSheetPraiseAndDelete();
        break;
    case 0:
    case 1:
        actionSheetPraise();
        break;
    default:
        break;
    }
}

namespace {

QString detailPraiseButtonTitle(const std::shared_ptr<PostInfo>& post)
{
    return platform::localizedString(post && post->isPraised
                                         ? QStringLiteral("PostDetailViewController_uiactionsheet_button_title_CancelPraise")
                                         : QStringLiteral("PostDetailViewController_uiactionsheet_button_title_PraiseThisPost"));
}

} // namespace

void PostDetailViewController::actionSheetPraise()
{
    QStringList buttons{detailPraiseButtonTitle(m_postInfo)};
    m_moreSheet = new UIActionSheet(QString(), this, platform::localizedString(QStringLiteral("Common_msg_Cancel")), QString(),
                                    buttons);
    m_moreSheetDeletes = false;
    m_moreSheet->showInView(view());
}

void PostDetailViewController::actionSheetPraiseAndDelete()
{
    QStringList buttons{detailPraiseButtonTitle(m_postInfo),
                        platform::localizedString(QStringLiteral("PostDetailViewController_uiactionsheet_button_title_DeletePost"))};
    m_moreSheet = new UIActionSheet(QString(), this, platform::localizedString(QStringLiteral("Common_msg_Cancel")), QString(),
                                    buttons);
    m_moreSheetDeletes = true;
    m_moreSheet->showInView(view());
}

void PostDetailViewController::clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex)
{
    if (!sheet || buttonIndex == sheet->cancelButtonIndex())
        return;
    const int first = sheet->firstOtherButtonIndex();
    if (buttonIndex == first) {
        onActionSheetPraise();
        return;
    }
    if (m_moreSheetDeletes && buttonIndex == first + 1) {
        auto* alert = new UIAlertView(platform::localizedString(QStringLiteral("Common_msg_Title")),
                                      platform::localizedString(QStringLiteral("PostDetailViewController_aletr_message_AreYouSureToDeletePost")),
                                      this, platform::localizedString(QStringLiteral("Common_msg_Cancel")),
                                      {platform::localizedString(QStringLiteral("Common_msg_Confirm"))});
        alert->setTag(kDeleteAlertTag);
        m_openAlerts.append(alert);
        alert->show();
    }
}

void PostDetailViewController::onActionSheetPraise()
{
    if (!m_postInfo || m_postService->isPostPariseOperationExecuting(m_postID))
        return;
    const bool oldState = m_postInfo->isPraised;
    const quint64 oldCount = m_postInfo->praiseNum;
    const bool praise = !oldState;
    PostService::synPraiseDataSource(m_postID, praise, true);
    m_postInfo->isPraised = praise;
    // A withdrawal from 0 keeps 0.
    if (praise)
        ++m_postInfo->praiseNum;
    else if (m_postInfo->praiseNum > 0)
        --m_postInfo->praiseNum;
    contentTableView()->reloadSections({kPraiseSection}, UITableViewRowAnimation::None);

    const QPointer<PostDetailViewController> guard(this);
    const std::shared_ptr<PostInfo> post = m_postInfo;
    // The service puts its caches back; the screen's own record goes back too, so the row and
    // the more-menu show what the server holds.
    const auto failed = [guard, post, oldState, oldCount](const QString&) {
        post->isPraised = oldState;
        post->praiseNum = oldCount;
        if (guard)
            guard->contentTableView()->reloadSections({kPraiseSection}, UITableViewRowAnimation::None);
    };
    if (praise)
        m_postService->postPraiseCommitByID(m_postID, true, {}, failed);
    else
        m_postService->postPraiseCancelByID(m_postID, true, {}, failed);
}

void PostDetailViewController::clickedButtonAtIndex(UIAlertView* alert, int buttonIndex)
{
    m_openAlerts.removeAll(alert);
    LOG_INFO("删除帖子");
    if (buttonIndex != 1) {
        LOG_INFO("取消");
        return;
    }
    if (!alert || alert->tag() != kDeleteAlertTag)
        return;
    const QPointer<PostDetailViewController> guard(this);
    const quint64 postId = m_postID;
    m_postService->postDeleteByPostID(
        postId,
        [guard] {
            if (!guard)
                return;
            guard->showToast(QStringLiteral("删除成功!"));
            guard->leaveAfter(kDetailDeletedLeaveDelay);
        },
        [guard, postId](const QString& text) {
            ProgressHUDEx::instance().showMsg(text, false, kDetailToastSeconds);
            if (text != kDetailPostGone)
                return;
            PostService::removePostInCachesByPostID(postId);
            platform::NotificationCenter::defaultCenter().post(PostService::kDeletePostNotification, postId);
            if (guard)
                guard->leaveAfter(kDetailDeletedLeaveDelay);
        });
}

void PostDetailViewController::dropDeletedPost()
{
    PostService::removePostInCachesByPostID(m_postID);
    platform::NotificationCenter::defaultCenter().post(PostService::kDeletePostNotification, m_postID);
}

void PostDetailViewController::leaveAfter(std::chrono::milliseconds delay)
{
    const QPointer<PostDetailViewController> guard(this);
    platform::DispatchQueue::main()->after(delay, [guard] {
        if (guard)
            guard->leftHeaderButtonClick(nullptr);
    });
}

void PostDetailViewController::showFirstInputComponetWith(quint64 postId)
{
    if (!m_firstInputComponet || !m_inputComponent)
        return;
    m_isFirstComment = true;
    m_currentPostId = postId;
    m_inputComponent->inputPanel()->setHidden(true);
    m_firstInputComponet->inputPanel()->setHidden(false);
    m_firstInputComponet->showInputPanel();
}

void PostDetailViewController::showSecondInputComponetWith(quint64 commentId)
{
    if (!m_firstInputComponet || !m_inputComponent)
        return;
    m_isFirstComment = false;
    m_commentID = commentId;
    m_firstInputComponet->inputPanel()->setHidden(true);
    m_inputComponent->inputPanel()->setHidden(false);
    m_inputComponent->showInputPanel();
}

void PostDetailViewController::scrollViewWillBeginDragging(UIScrollView* scrollView)
{
    ZqBasePullRefreshTableViewController::scrollViewWillBeginDragging(scrollView);
    for (LifeSquareCommentInputComponent* input : {m_firstInputComponet.get(), m_inputComponent.get()}) {
        if (input)
            input->hideInputPanel();
    }
    m_isFirstComment = false;
    m_currentPostId = 0;
    m_commentID = 0;
}

void PostDetailViewController::sendFailed(LifeSquareCommentInputComponent* input, const QString& text) const
{
    showToast(text == kDetailMissingRegion ? QStringLiteral("网络连接出错，请稍后再试") : text);
    // The comment goes back into the input it came from.
    if (input)
        input->commentSendDidFail();
}

void PostDetailViewController::sendComment(const QString& text, const QList<UIImage>& imageArray, const QStringList& atUids)
{
    LifeSquareCommentInputComponent* input = m_isFirstComment ? m_firstInputComponet.get() : m_inputComponent.get();
    if (!CommonMethods::isNetworkAvaible(false)) {
        showToast(QStringLiteral("暂无网络连接"));
        if (input)
            input->commentSendDidFail();
        return;
    }
    if ((m_isFirstComment && m_currentPostId == 0) || (!m_isFirstComment && m_commentID == 0)) {
        // The target was cleared by a drag while the input was open: nothing goes out.
        if (input)
            input->commentSendDidFail();
        return;
    }
    auto* overlay = new HUDPanelView(view());
    overlay->setRemoveFromSuperViewOnHide(true);
    overlay->setLabelText(QStringLiteral("正在发送..."));
    view()->addSubview(overlay);
    overlay->show(true);
    const QPointer<HUDPanelView> sending(overlay);
    const auto hideSending = [sending] {
        if (sending)
            sending->hide(true);
    };

    const QPointer<PostDetailViewController> guard(this);
    const QPointer<PostDetailViewController> failureGuard(this);
    if (m_isFirstComment) {
        input->hideInputPanel();
        m_postService->commentCreateWithPostID(
            m_currentPostId, true, text, imageArray, post_detail_support::mentionIds(atUids),
            [guard, input, sending, hideSending] {
                if (!guard)
                    return;
                input->commentSendDidSucceed();
                if (sending)
                    sending->setLabelText(QStringLiteral("发送成功，等待页面刷新..."));
                guard->m_commentPageLoading = true;
                guard->m_postService->getCommentListByPostID(
                    guard->m_postID,
                    [guard, hideSending](bool hasMore) {
                        hideSending();
                        if (!guard)
                            return;
                        guard->m_commentPageLoading = false;
                        guard->setNoMore(hasMore);
                        guard->m_postCommentWithReplayArray
                            = SquareCacheManager::instance().postCommentWithReplyArrayForId(guard->m_postID);
                        guard->contentTableView()->reloadSections({kCommentSection}, UITableViewRowAnimation::None);
                    },
                    [guard, hideSending](const QString& message) {
                        hideSending();
                        ProgressHUDEx::instance().showMsg(message, false, kDetailToastSeconds);
                        if (!guard)
                            return;
                        guard->m_commentPageLoading = false;
                        guard->contentTableView()->reloadSections({kCommentSection}, UITableViewRowAnimation::None);
                    });
            },
            [failureGuard, input, hideSending](const QString& message) {
                hideSending();
                if (failureGuard)
                    failureGuard->sendFailed(input, message);
            });
        return;
    }
    // A reply carries no pictures.
    input->hideInputPanel();
    m_postService->replyCreateWithCommentID(
        m_commentID, true, text, post_detail_support::mentionIds(atUids),
        [guard, input, hideSending] {
            hideSending();
            if (!guard)
                return;
            input->commentSendDidSucceed();
            guard->showToast(QStringLiteral("发送成功"));
            guard->contentTableView()->reloadSections({kCommentSection}, UITableViewRowAnimation::None);
        },
        [failureGuard, input, hideSending](const QString& message) {
            hideSending();
            if (failureGuard)
                failureGuard->sendFailed(input, message);
        });
}

void PostDetailViewController::handleDataChange(const platform::Notification& note)
{
    const quint64* id = std::any_cast<quint64>(&note.object);
    if (!id)
        return;
    bool concerned = m_postInfo && m_postInfo->postId == *id;
    if (!concerned && m_postCommentWithReplayArray) {
        for (const auto& comment : m_postCommentWithReplayArray->getAllObjects()) {
            if (comment && comment->commentInfo && comment->commentInfo->commentId == *id) {
                concerned = true;
                break;
            }
        }
    }
    if (concerned)
        contentTableView()->reloadData();
}

QVariant PostDetailViewController::dataForSection(int section) const
{
    switch (section) {
    case 0:
    case 1:
        return QVariant::fromValue(m_postInfo);
    case kPraiseSection:
        return QVariant::fromValue(m_postPraiseArray);
    case kCommentSection:
        return QVariant::fromValue(m_postCommentWithReplayArray);
    default:
        return {};
    }
}

int PostDetailViewController::numberOfSectionsInTableView(UITableView*)
{
    return kSectionCount;
}

int PostDetailViewController::numberOfRowsInSection(UITableView* tableView, int section)
{
    if (section < 0 || section >= kSectionCount || !cellHandler())
        return 0;
    return int(cellHandler()->numberOfRowsInSection(tableView, section, dataForSection(section)));
}

qreal PostDetailViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (indexPath.section() < 0 || indexPath.section() >= kSectionCount || !cellHandler())
        return 0;
    return cellHandler()->heightForRowAtIndexPath(tableView, indexPath, dataForSection(indexPath.section()));
}

UITableViewCell* PostDetailViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    UITableViewCell* cell = nullptr;
    if (indexPath.section() >= 0 && indexPath.section() < kSectionCount && cellHandler())
        cell = cellHandler()->cellForRowAtIndexPath(tableView, indexPath, dataForSection(indexPath.section()));
    return cell ? cell : ZqBasePullRefreshTableViewController::cellForRowAtIndexPath(tableView, indexPath);
}

void PostDetailViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (indexPath.section() >= 0 && indexPath.section() < kSectionCount && cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, dataForSection(indexPath.section()));
}

void PostDetailViewController::showToast(const QString& text) const
{
    ProgressHUDEx::instance().showMsg(text, false, kDetailToastSeconds);
}

void PostDetailViewController::hideHub()
{
    if (m_hub)
        m_hub->hide(true);
}
