#include "backpack/flower/ReceiveFlowerRankingViewController.h"

#include "backpack/core/RankingListInterface.h"
#include "backpack/gift/BackpackStrings.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

ReceiveFlowerRankingViewController::ReceiveFlowerRankingViewController() = default;

ReceiveFlowerRankingViewController::~ReceiveFlowerRankingViewController()
{
    if (m_pager)
        m_pager->detach();
    if (m_mainTableView)
        m_mainTableView->setMainDelegate(nullptr);
}

void ReceiveFlowerRankingViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    const QRectF bounds = view()->bounds();
    // The pattern tiles the page behind the clear table.
    auto* pattern = new UIImageView(bounds);
    pattern->setImage(UIImage::imageNamed(QStringLiteral("common_bkg.png")).resizableImageWithCapInsets(UIEdgeInsets{}));
    pattern->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view()->insertSubview(pattern, 0);
    qreal top = 0;
    if (m_showTitle) {
        navigationHeader()->setupLeftButtonWithDefaultImage();
        // The name and the key's text run on without a separator.
        navigationHeader()->setupTitle(QStringLiteral("%1%2").arg(m_uidName, backpackText(kTitleKey)));
        top = gNavigationHeaderHeight;
    }
    m_mainTableView = new RankingListMainTableView(QRectF(0, top, bounds.width(), bounds.height() - top));
    m_mainTableView->setBackgroundColor(Qt::transparent);
    m_mainTableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_mainTableView->setRankType(RankingListInterface::kRankTypeFlower);
    m_mainTableView->setMainDelegate(this);
    m_mainTableView->setListData(m_flowerInfoArray);
    view()->addSubview(m_mainTableView);
    if (m_showTitle)
        view()->bringSubviewToFront(navigationHeader()->headerView());

    FlowerListPager::Options options;
    options.flowerInfoType = PersonFlowerList::kReceivedList;
    options.orderByCount = true;
    options.noDataLabelX = kNoDataLabelX;
    const std::shared_ptr<QList<RankingListRankBean>> entries = m_flowerInfoArray;
    m_pager = std::make_shared<FlowerListPager>(
        options, [entries] { return entries->size(); },
        [entries](const QList<PersonFlowerList>& rows, bool replace) {
            if (replace)
                entries->clear();
            // The table gives each entry its place by its position in the list.
            for (const PersonFlowerList& row : rows) {
                RankingListRankBean entry;
                entry.uid = row.qwUid;
                entry.total = std::uint64_t(row.count);
                entry.name = row.name;
                entries->append(entry);
            }
            return entries->size();
        });
    m_pager->setQwUid(m_qwUid);
    // The header is sized by the screen's view, as the containing screen first gives it.
    m_pager->attach(m_mainTableView, QSizeF(view()->frame().width(), bounds.height()), this);
    m_pager->setFirstLoading(true);
    refreshData();
}

void ReceiveFlowerRankingViewController::refreshData()
{
    if (m_pager)
        m_pager->refreshData();
}

void ReceiveFlowerRankingViewController::zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView*)
{
    if (m_pager)
        m_pager->refreshTriggered();
}

bool ReceiveFlowerRankingViewController::zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView*)
{
    return m_pager && m_pager->bRefreshLoading();
}

void ReceiveFlowerRankingViewController::rankingListScrollViewDidScroll(RankingListMainTableView* tableView)
{
    if (m_pager)
        m_pager->scrolled(tableView);
}

void ReceiveFlowerRankingViewController::rankingListScrollViewDidEndDragging(RankingListMainTableView* tableView, bool)
{
    if (m_pager)
        m_pager->endedDragging(tableView);
}

void ReceiveFlowerRankingViewController::handleSingleTapWithIndex(std::int64_t index)
{
    if (m_pager)
        m_pager->stopRequest();
    if (index < 0 || index >= m_flowerInfoArray->size())
        return;
    const RankingListRankBean entry = m_flowerInfoArray->at(index);
    const auto home = std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(InterfaceFactory::factory().personalHomeInterface());
    if (!home)
        return;
    if (UIViewController* page = home->createYbQXVwCtrlPeopleHome(entry.uid, entry.name))
        zq_pushViewController(this, page, true);
}
