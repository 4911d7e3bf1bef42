#include "news/controller/NewsCommentViewController.h"

#include "news/service/NewsService.h"

#include "forum_sdk/model/ForumNewsModels.h"

#include "foundation/ProgressHUDExt.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Bundle.h"

#include "uikit/UIImage.h"
#include "uikit/UITableView.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr double kLoadFailureSeconds = 1.5;
constexpr double kPraiseFailureSeconds = 1.0;
const QString kOverLimitText = u"评论字数超过140个字"_s;

} // namespace

NewsCommentViewController::~NewsCommentViewController()
{
    if (m_inputComponent)
        m_inputComponent->delegate = nullptr;
}

void NewsCommentViewController::initData()
{
    ZqBasePullRefreshTableViewController::initData();
    m_newsSerVice = ZqBaseService::create<NewsService>();
}

void NewsCommentViewController::initContentView()
{
    ZqBasePullRefreshTableViewController::initContentView();
    const QRectF bounds = view()->bounds();
    UITableView* table = contentTableView();
    // Room for the comment bar under the table.
    table->setFrame(QRectF(0, gNavigationHeaderHeight, bounds.width(),
                           bounds.height() - gNavigationHeaderHeight - NewsCommentInputComponent::kToolPanelHeight));
    table->setBackgroundColor(QColor(QStringLiteral("#F5F5F5")));
}

void NewsCommentViewController::initNavigationHeader()
{
    ZqBasePullRefreshTableViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("NewsCommentViewController_commonHeader_titile_Heat")));
}

void NewsCommentViewController::viewDidLoad()
{
    ZqBasePullRefreshTableViewController::viewDidLoad();
    addLoadMoreFooterView();
    m_inputComponent = std::make_unique<NewsCommentInputComponent>(QString(), false, this);
    m_inputComponent->delegate = this;
}

void NewsCommentViewController::viewDidAppear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewDidAppear(animated);
    if (m_inputComponent)
        m_inputComponent->addObserverForUIKeyboard();
}

void NewsCommentViewController::viewDidDisappear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewDidDisappear(animated);
    if (m_inputComponent)
        m_inputComponent->removeObserverForUIKeyboard();
}

qint64 NewsCommentViewController::forumNewsType() const
{
    return newsType == 1 ? ForumNewsTypeNews : ForumNewsTypeGallery;
}

void NewsCommentViewController::initServiceData()
{
    ZqBasePullRefreshTableViewController::initServiceData();
    NewsCacheManager& cache = NewsCacheManager::instance();
    newsPraiseArray = cache.newsPraiseArray();
    newsCommentArray = cache.newsCommentArray();

    QPointer<NewsCommentViewController> guard(this);
    m_newsSerVice->getNewsPraiseAndCommentInfoByID(
        newsID, kFirstPageSize, forumNewsType(), true,
        [guard](const std::shared_ptr<CommentReplyPraise>&) {
            if (guard)
                guard->contentTableView()->reloadData();
        },
        [](const QString& message) { ProgressHUDEx::instance().showMsg(message, kLoadFailureSeconds); });
    m_newsSerVice->getNewsPraiseListByID(
        newsID, quint64(std::max<qint64>(newsPraiseTotal, 0)), forumNewsType(),
        [guard] {
            if (!guard)
                return;
            guard->m_praiseArray = std::make_shared<NewsPraiseArrayPtr::element_type>();
            if (guard->newsPraiseArray)
                guard->m_praiseArray->addObjectsFromArray(guard->newsPraiseArray->getAllObjects());
        },
        [](const QString& message) { ProgressHUDEx::instance().showDetailMsg(message, kPraiseFailureSeconds); });
}

void NewsCommentViewController::loadMoreData()
{
    QPointer<NewsCommentViewController> guard(this);
    m_newsSerVice->getNewsCommentListMoreByID(
        newsID,
        [guard](bool hasMore) {
            if (!guard)
                return;
            UITableView* table = guard->contentTableView();
            zq_setLoadMoreFlag(table, hasMore ? ZqRefreshLoadMoreContentView::LoadMoreAvailable
                                              : ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
            table->reloadData();
            zq_endLoadMore(table);
        },
        [guard](const QString&) {
            // Nothing is shown; the footer can load again.
            if (guard)
                zq_endLoadMore(guard->contentTableView());
        });
}

QVariant NewsCommentViewController::dataOfSection(int section) const
{
    return section == kPraiseSection ? QVariant::fromValue(newsPraiseArray) : QVariant::fromValue(newsCommentArray);
}

int NewsCommentViewController::numberOfSectionsInTableView(UITableView* /*tableView*/)
{
    return 2;
}

int NewsCommentViewController::numberOfRowsInSection(UITableView* tableView, int section)
{
    return cellHandler() ? int(cellHandler()->numberOfRowsInSection(tableView, section, dataOfSection(section))) : 0;
}

qreal NewsCommentViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, dataOfSection(indexPath.section())) : 0;
}

UITableViewCell* NewsCommentViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (!cellHandler())
        return ZqBasePullRefreshTableViewController::cellForRowAtIndexPath(tableView, indexPath);
    return cellHandler()->cellForRowAtIndexPath(tableView, indexPath, dataOfSection(indexPath.section()));
}

void NewsCommentViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, dataOfSection(indexPath.section()));
}

void NewsCommentViewController::scrollViewWillBeginDragging(UIScrollView* scrollView)
{
    ZqBasePullRefreshTableViewController::scrollViewWillBeginDragging(scrollView);
    if (m_inputComponent)
        m_inputComponent->hideInputPanel();
}

void NewsCommentViewController::sendComment(const QString& text)
{
    if (!m_inputComponent)
        return;
    if (m_inputComponent->isWordCountMoreThanLimit()) {
        ProgressHUDExt::instance().show(true, kOverLimitText);
        return;
    }
    m_inputComponent->hideInputPanel();
    QPointer<NewsCommentViewController> guard(this);
    m_newsSerVice->newsCommentCreate(
        newsID, text, UIImage(), {},
        [guard] {
            if (!guard)
                return;
            // Emptied only now: a failed comment stays in the bar to be sent again.
            if (guard->m_inputComponent)
                guard->m_inputComponent->setText(QString());
            ProgressHUDExt::instance().show(
                true, platform::localizedString(QStringLiteral("NewsCommentViewController_hud_text_CommentSucess")));
            guard->contentTableView()->reloadSections({kCommentSection}, UITableViewRowAnimation::Fade);
        },
        [](const QString& message) { ProgressHUDExt::instance().show(true, message); }, {});
}
