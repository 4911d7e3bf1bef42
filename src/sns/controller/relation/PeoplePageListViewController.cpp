#include "sns/controller/relation/PeoplePageListViewController.h"

#include "sns/net/YbNetReqSNS.h"

#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/image/UIImage_MethodExt.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/network/HTTPRequestOperation.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"

namespace {

const QString kLoadingCellIdentifier = QStringLiteral("PeopleLoadingCell");

} // namespace

PeoplePageListViewController::PeoplePageListViewController(std::uint64_t uid, const QString& userName,
                                                           std::int64_t firstPage, int pageSize)
    : m_userID(uid)
    , m_userName(userName)
    , m_firstPage(firstPage)
    , m_pageSize(pageSize)
    , m_pageStart(firstPage)
{
}

PeoplePageListViewController::~PeoplePageListViewController()
{
    willDismissModalViewController();
}

QColor PeoplePageListViewController::backgroundPattern()
{
    // Views take colours only: the pattern's own colour stands for the tiled pattern.
    const UIImage pattern = imageFileNamed(QStringLiteral("common_bkg.png"));
    return pattern.image().isNull() ? QColor(236, 236, 236) : pattern.image().pixelColor(0, 0);
}

void PeoplePageListViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(backgroundPattern());
    navigationHeader()->setupLeftButtonWithDefaultImage();

    const QRectF bounds = view()->bounds();
    m_tableView = new UITableView(
        QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight));
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setBackgroundColor(backgroundPattern());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);

    const qreal tableHeight = m_tableView->bounds().height();
    m_refreshHeaderView =
        YbQXRefreshTableHeaderView::greyArrowHeader(QRectF(0, -tableHeight, bounds.width(), tableHeight));
    m_refreshHeaderView->setDelegate(this);
    m_tableView->addSubview(m_refreshHeaderView);
    m_refreshHeaderView->refreshLastUpdatedDate();

    m_queryDestIsLogin = m_userID == YbNetReqSNS::loginUserID();
    const QString subject = m_queryDestIsLogin ? platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleAlbum_lb_Title_My"))
                                               : m_userName;
    navigationHeader()->setupTitle(platform::format(platform::localizedString(titleKey()), subject));

    triggerReqPageWork();
}

// MARK: paging

void PeoplePageListViewController::triggerReqPageWork()
{
    if (m_hoRefresh)
        return;
    const std::uint64_t number = ++m_pageRequestNumber;
    const QPointer<PeoplePageListViewController> guard(this);
    m_hoRefresh = requestPage(m_pageStart, [guard, number](const QString& errorText, bool success,
                                                           const QList<YbQXPeopleFansPtr>& page) {
        if (guard && guard->m_pageRequestNumber == number)
            guard->pageAnswered(errorText, success, page);
    });
}

void PeoplePageListViewController::pageAnswered(const QString& errorText, bool success, const QList<YbQXPeopleFansPtr>& page)
{
    m_hoRefresh.reset();
    ++m_pageRequestNumber;
    if (success) {
        if (m_reLoading)
            m_records.clear();
        m_records.append(page);
        if (page.size() < m_pageSize)
            m_reqOver = true;
        ++m_pageStart;
    } else {
        if (!YbCommonFunc::stringIsNullOrEmpty(errorText))
            NotifyHUD::presentErrorNotify(errorText);
        m_netException = true;
    }
    if (m_reLoading)
        doneLoadingTableViewData();
    if (m_tableView)
        m_tableView->reloadData();
}

void PeoplePageListViewController::reloadTableViewDataSource()
{
    if (m_reLoading)
        return;
    m_pageStart = m_firstPage;
    m_reqOver = false;
    m_netException = false;
    m_reLoading = true;
    cancelPageRequest();
    if (m_tableView)
        m_tableView->reloadData();
    triggerReqPageWork();
}

void PeoplePageListViewController::doneLoadingTableViewData()
{
    m_reLoading = false;
    if (m_refreshHeaderView && m_tableView)
        m_refreshHeaderView->zqRefreshScrollViewDataSourceDidFinishedLoading(m_tableView);
}

void PeoplePageListViewController::cancelPageRequest()
{
    if (m_hoRefresh)
        m_hoRefresh->cancel();
    m_hoRefresh.reset();
    ++m_pageRequestNumber;
}

void PeoplePageListViewController::willDismissModalViewController()
{
    if (m_refreshHeaderView)
        m_refreshHeaderView->setDelegate(nullptr);
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
        m_tableView->removeFromSuperview();
        m_tableView->deleteLater();
        m_tableView = nullptr;
    }
    cancelPageRequest();
}

void PeoplePageListViewController::prepareDismissViewController()
{
    willDismissModalViewController();
}

// MARK: scrolling and the header

void PeoplePageListViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    ZqBaseViewController::scrollViewDidScroll(scrollView);
    if (m_refreshHeaderView && scrollView == m_tableView)
        m_refreshHeaderView->zqRefreshScrollViewDidScroll(scrollView);
}

void PeoplePageListViewController::scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate)
{
    ZqBaseViewController::scrollViewDidEndDragging(scrollView, willDecelerate);
    if (m_refreshHeaderView && scrollView == m_tableView)
        m_refreshHeaderView->zqRefreshScrollViewDidEndDragging(scrollView);
}

void PeoplePageListViewController::zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView*)
{
    const QPointer<PeoplePageListViewController> guard(this);
    platform::DispatchQueue::main()->after(std::chrono::milliseconds(kRefreshDelayMs), [guard] {
        if (guard)
            guard->reloadTableViewDataSource();
    });
}

bool PeoplePageListViewController::zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView*)
{
    return m_reLoading;
}

// MARK: table

int PeoplePageListViewController::numberOfRowsInSection(UITableView*, int)
{
    const bool loadingRow = !m_reqOver && !m_netException && !m_reLoading;
    return int(m_records.size()) + (loadingRow ? 1 : 0);
}

qreal PeoplePageListViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return kRowHeight;
}

qreal PeoplePageListViewController::heightForHeaderInSection(UITableView*, int)
{
    return 0;
}

UITableViewCell* PeoplePageListViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (indexPath.row() >= m_records.size()) {
        // The end of the list came into view: the next page, unless the first is on its way.
        if (!m_records.isEmpty())
            triggerReqPageWork();
        return loadingCell(backgroundPattern());
    }
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = createTableViewCell();
    fillCell(cell, *m_records[indexPath.row()]);
    return cell;
}

UITableViewCell* PeoplePageListViewController::loadingCell(const QColor& background)
{
    auto* cell = new UITableViewCell(UITableViewCellStyle::Default, kLoadingCellIdentifier);
    cell->setFrame(QRectF(0, 0, 320, 45));
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setBackgroundColor(background);
    auto* label = new UILabel(QRectF(40, 16, 120, 13));
    label->setFont(UIFont::systemFontOfSize(13));
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setText(platform::localizedString(QStringLiteral("AppListViewController_lb_Loading")));
    cell->contentView()->addSubview(label);
    auto* indicator = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    indicator->setFrame(QRectF(180, 0, 45, 45));
    indicator->startAnimating();
    cell->contentView()->addSubview(indicator);
    return cell;
}
