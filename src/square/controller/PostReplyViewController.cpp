#include "square/controller/PostReplyViewController.h"

#include "square/controller/post_detail/detail/PostDetailSupport.h"
#include "square/service/PostService.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "foundation/category/CommonMethods.h"

#include "platform/DispatchQueue.h"
#include "platform/Format.h"

#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"

#include <QPointer>

using namespace std::chrono_literals;

namespace {

constexpr double kRepliesMessageSeconds = 1;
constexpr auto kRepliesGoneLeaveDelay = 1100ms;
const QString kRepliesCommentGone = QStringLiteral("原帖不存在");

} // namespace

PostReplyViewController::PostReplyViewController() = default;

PostReplyViewController::~PostReplyViewController() = default;

void PostReplyViewController::initData()
{
    ZqBasePullRefreshTableViewController::initData();
    m_postService = ZqBaseService::create<PostService>();
    m_commentWithRecntReply = std::make_shared<CommentWithRecentReply>();
}

void PostReplyViewController::initContentView()
{
    ZqBasePullRefreshTableViewController::initContentView();
    addLoadMoreFooterView();
}

void PostReplyViewController::initNavigationHeader()
{
    ZqBasePullRefreshTableViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    const UIImage more = UIImage::imageNamed(QStringLiteral("post_detail_more.png"));
    navigationHeader()->setupRightButtonWithImage(more, more);
    setTitleWithFloor();
}

void PostReplyViewController::setTitleWithFloor()
{
    navigationHeader()->setupTitle(platform::format("%zd楼", m_floorNumber));
}

void PostReplyViewController::initServiceData()
{
    ZqBasePullRefreshTableViewController::initServiceData();
    if (!CommonMethods::isNetworkAvaible(false)) {
        ProgressHUDEx::instance().showMsg(QStringLiteral("暂无网络连接"), false, kRepliesMessageSeconds);
        return;
    }
    const quint64 id = commentId();
    m_postReplyArray = SquareCacheManager::instance().postReplyArrayForId(id);
    QList<std::shared_ptr<Reply>> known;
    for (const auto& info : m_replyInfoArray) {
        auto reply = std::make_shared<Reply>();
        reply->replyInfo = info;
        known << reply;
    }
    m_postReplyArray->renewAllObjectsWithArray(known);

    const QPointer<PostReplyViewController> guard(this);
    m_postService->getReplyDetailWithID(
        id,
        [guard](const std::shared_ptr<CommentInfo>& comment) {
            if (!guard || !comment)
                return;
            guard->m_commentInfo = comment;
            guard->m_commentWithRecntReply->commentInfo = comment;
            guard->m_floorNumber = qint64(comment->offset);
            guard->setTitleWithFloor();
            guard->contentTableView()->reloadData();
        },
        [guard](const QString& text) {
            if (text != kRepliesCommentGone) {
                ProgressHUDEx::instance().showMsg(text, false, kRepliesMessageSeconds);
                return;
            }
            ProgressHUDEx::instance().showDetailMsg(QStringLiteral("回帖不存在"), kRepliesMessageSeconds);
            platform::DispatchQueue::main()->after(kRepliesGoneLeaveDelay, [guard] {
                if (guard && guard->navigationController())
                    guard->navigationController()->popViewControllerAnimated(true);
            });
        });
    m_pageLoading = true;
    m_postService->getReplyListBycommentID(
        id,
        [guard](bool hasMore) {
            if (!guard)
                return;
            guard->m_pageLoading = false;
            if (!hasMore)
                guard->setNoMore(false);
            guard->contentTableView()->reloadSections({kReplySection}, UITableViewRowAnimation::None);
        },
        [guard](const QString& text) {
            if (guard)
                guard->m_pageLoading = false;
            // A gone comment is told by the detail's answer ("回帖不存在"), which this one must
            // not cover.
            if (text == kRepliesCommentGone)
                return;
            ProgressHUDEx::instance().showDetailMsg(text, kRepliesMessageSeconds);
        });
}

void PostReplyViewController::viewDidLoad()
{
    ZqBasePullRefreshTableViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(QStringLiteral("#F3F1F2")));
    m_commentWithRecntReply->commentInfo = m_commentInfo;
    m_inputComponent = std::make_unique<LifeSquareCommentInputComponent>(QString(), true, this, 1);
    m_inputComponent->setDelegate(this);
}

void PostReplyViewController::viewDidAppear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewDidAppear(animated);
    if (m_inputComponent)
        m_inputComponent->addObserverForUIKeyboard();
}

void PostReplyViewController::viewDidDisappear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewDidDisappear(animated);
    if (m_inputComponent)
        m_inputComponent->removeObserverForUIKeyboard();
}

void PostReplyViewController::setNoMore(bool hasMore)
{
    zq_setLoadMoreFlag(contentTableView(), hasMore ? ZqRefreshLoadMoreContentView::LoadMoreAvailable
                                                   : ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
}

void PostReplyViewController::loadMoreData()
{
    ZqBasePullRefreshTableViewController::loadMoreData();
    if (m_pageLoading || !m_postReplyArray) {
        zq_endLoadMore(contentTableView());
        return;
    }
    m_pageLoading = true;
    const QPointer<PostReplyViewController> guard(this);
    m_postService->getReplyListMoreBycommentID(
        commentId(),
        [guard](bool hasMore) {
            if (!guard)
                return;
            guard->m_pageLoading = false;
            if (!hasMore)
                guard->setNoMore(false);
            zq_endLoadMore(guard->contentTableView());
            guard->contentTableView()->reloadSections({kReplySection}, UITableViewRowAnimation::None);
        },
        [guard](const QString& text) {
            if (guard) {
                guard->m_pageLoading = false;
                zq_endLoadMore(guard->contentTableView());
            }
            ProgressHUDEx::instance().showDetailMsg(text, kRepliesMessageSeconds);
        });
}

void PostReplyViewController::scrollViewWillBeginDragging(UIScrollView* scrollView)
{
    ZqBasePullRefreshTableViewController::scrollViewWillBeginDragging(scrollView);
    if (m_inputComponent)
        m_inputComponent->hideInputPanel();
}

void PostReplyViewController::sendComment(const QString& text, const QList<UIImage>&, const QStringList& atUids)
{
    LifeSquareCommentInputComponent* input = m_inputComponent.get();
    if (!CommonMethods::isNetworkAvaible(false)) {
        ProgressHUDEx::instance().showMsg(QStringLiteral("暂无网络连接"), false, kRepliesMessageSeconds);
        if (input)
            input->commentSendDidFail();
        return;
    }
    const QPointer<PostReplyViewController> guard(this);
    // A reply carries no pictures.
    m_postService->replyCreateWithCommentID(
        commentId(), false, text, post_detail_support::mentionIds(atUids),
        [guard, input] {
            if (!guard)
                return;
            input->hideInputPanel();
            input->commentSendDidSucceed();
            ProgressHUDEx::instance().showDetailMsg(QStringLiteral("回复成功"), kRepliesMessageSeconds);
            guard->contentTableView()->reloadSections({kReplySection}, UITableViewRowAnimation::None);
            // A count on a page boundary may have a next page again.
            const qsizetype count = guard->m_postReplyArray ? guard->m_postReplyArray->count() : 0;
            if (count > 0 && count % qsizetype(PostService::kReplyPageSize) == 0)
                guard->setNoMore(true);
        },
        [guard, input](const QString& message) {
            // The reply goes back into the input, and the user learns why.
            ProgressHUDEx::instance().showMsg(message, false, kRepliesMessageSeconds);
            if (guard)
                input->commentSendDidFail();
        });
}

QVariant PostReplyViewController::dataForSection(int section) const
{
    if (section == kCommentSection)
        return QVariant::fromValue(m_commentWithRecntReply);
    if (section == kReplySection)
        return QVariant::fromValue(m_postReplyArray);
    return {};
}

int PostReplyViewController::numberOfSectionsInTableView(UITableView*)
{
    return 2;
}

int PostReplyViewController::numberOfRowsInSection(UITableView* tableView, int section)
{
    if (section < 0 || section > kReplySection || !cellHandler())
        return 0;
    return int(cellHandler()->numberOfRowsInSection(tableView, section, dataForSection(section)));
}

qreal PostReplyViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (indexPath.section() < 0 || indexPath.section() > kReplySection || !cellHandler())
        return 0;
    return cellHandler()->heightForRowAtIndexPath(tableView, indexPath, dataForSection(indexPath.section()));
}

UITableViewCell* PostReplyViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    UITableViewCell* cell = nullptr;
    if (indexPath.section() >= 0 && indexPath.section() <= kReplySection && cellHandler())
        cell = cellHandler()->cellForRowAtIndexPath(tableView, indexPath, dataForSection(indexPath.section()));
    return cell ? cell : ZqBasePullRefreshTableViewController::cellForRowAtIndexPath(tableView, indexPath);
}

void PostReplyViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (indexPath.section() >= 0 && indexPath.section() <= kReplySection && cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, dataForSection(indexPath.section()));
}

qreal PostReplyViewController::heightForHeaderInSection(UITableView*, int section)
{
    return section == kReplySection ? 1 : 0;
}

UIView* PostReplyViewController::viewForHeaderInSection(UITableView* tableView, int section)
{
    if (section != kReplySection)
        return nullptr;
    auto* header = new UIView(QRectF(0, 0, tableView->frame().width(), 1));
    header->setBackgroundColor(Qt::transparent);
    auto* line = new UIView(QRectF(53, 0, tableView->frame().width() - 53 - 10, 1));
    line->setBackgroundColor(QColor(QStringLiteral("#D2D1D1")));
    header->addSubview(line);
    return header;
}
