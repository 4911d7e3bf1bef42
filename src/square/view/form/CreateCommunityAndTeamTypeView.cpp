#include "square/view/form/CreateCommunityAndTeamTypeView.h"

#include "square/model/CommunityRecords.h"
#include "square/service/group/GroupService.h"
#include "square/view/CommunityAndTeamCategoryCell.h"
#include "square/view/form/CreateCommunityAndTeamSeperatorLineView.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/CommonMethods.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

// The server answers every community category to a request for page 1 of size 1, and the
// chooser shows all that arrive without asking for more.
constexpr quint64 kCommunityCategoryPageSize = 1;

} // namespace

CreateCommunityAndTeamTypeView::CreateCommunityAndTeamTypeView(const QRectF& frame, const QString& title, bool isCommunity)
    : UIView(frame)
{
    m_groupService = ZqBaseService::create<GroupService>();
    const QRectF area = bounds();
    m_lineView = new CreateCommunityAndTeamSeperatorLineView(QRectF(0, 0, area.width(), kTitleHeight), title);
    addSubview(m_lineView);
    initData(isCommunity);

    m_tableView = new UITableView(QRectF(0, kTitleHeight, area.width(), area.height() - kTitleHeight));
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setScrollEnabled(false);
    m_tableView->setSeparatorColor(QColor(QStringLiteral("#f9f9f9")));
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    addSubview(m_tableView);
}

CreateCommunityAndTeamTypeView::~CreateCommunityAndTeamTypeView()
{
    m_tableView->setDataSource(nullptr);
    m_tableView->setDelegate(nullptr);
    m_delegate = nullptr;
}

void CreateCommunityAndTeamTypeView::initData(bool isCommunity)
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    m_typeArray.clear();
    const std::weak_ptr<bool> alive = m_alive;
    auto arrived = [this, alive](const Categories& list) {
        if (!alive.expired())
            categoriesArrived(list);
    };
    auto failed = [](const QString& text) { ProgressHUDExt::instance().show(true, text); };
    if (isCommunity)
        m_groupService->getCommunityCategoryListWithPageSize(kCommunityCategoryPageSize, arrived, failed);
    else
        m_groupService->getTeamCategoryListWithBlock(arrived, failed);
}

void CreateCommunityAndTeamTypeView::categoriesArrived(const Categories& list)
{
    m_typeArray.clear();
    for (const auto& category : list)
        if (category)
            m_typeArray << category;
    // The mark starts on the first row, so the first category is the choice until a touch.
    m_rowSelected = 0;
    m_sectionSelected = 0;
    m_communityCategoryArray.clear();
    if (!m_typeArray.isEmpty())
        m_communityCategoryArray << m_typeArray.first()->categoryId;
    if (m_delegate)
        m_delegate->resetScrollViewFrame(m_typeArray.size());
}

void CreateCommunityAndTeamTypeView::resetFrame()
{
    const QRectF area = bounds();
    m_lineView->setFrame(QRectF(0, 0, area.width(), kTitleHeight));
    m_tableView->setFrame(QRectF(0, m_lineView->frame().bottom(), area.width(), area.height() - kTitleHeight));
    m_tableView->reloadData();
}

int CreateCommunityAndTeamTypeView::numberOfRowsInSection(UITableView*, int)
{
    return int(m_typeArray.size());
}

qreal CreateCommunityAndTeamTypeView::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath&)
{
    // The rows share the table's height evenly.
    return m_typeArray.isEmpty() ? 0 : tableView->frame().height() / m_typeArray.size();
}

UITableViewCell* CreateCommunityAndTeamTypeView::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<CommunityAndTeamCategoryCell*>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<CommunityAndTeamCategoryCell>(UITableViewCellStyle::Default, kCellIdentifier);
    cell->clearSubViewsContents();
    if (indexPath.row() >= 0 && indexPath.row() < m_typeArray.size())
        cell->categoryLabel()->setText(m_typeArray.at(indexPath.row())->name);
    cell->markImageView()->setHidden(indexPath.row() != m_rowSelected);
    return cell;
}

void CreateCommunityAndTeamTypeView::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (indexPath.row() < 0 || indexPath.row() >= m_typeArray.size())
        return;
    if (auto* old = dynamic_cast<CommunityAndTeamCategoryCell*>(
            tableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(int(m_rowSelected), int(m_sectionSelected)))))
        old->markImageView()->setHidden(true);
    if (auto* touched = dynamic_cast<CommunityAndTeamCategoryCell*>(tableView->cellForRowAtIndexPath(indexPath)))
        touched->markImageView()->setHidden(false);
    m_rowSelected = indexPath.row();
    tableView->deselectRowAtIndexPath(indexPath, true);
    m_communityCategoryArray = {m_typeArray.at(indexPath.row())->categoryId};
}
