#include "secondary/view/PersonalDealView.h"

#include "secondary/controller/MarketViewController.h"
#include "secondary/controller/PersonalReleaseViewController.h"
#include "secondary/detail/SecondaryTexts.h"

#include "foundation/ProgressHUDExt.h"
#include "ui_framework/category/UIViewController_Navigation.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

using namespace Qt::StringLiterals;
using namespace secondary_detail;

namespace {

const QColor kRowTextColor(87, 96, 95);

} // namespace

PersonalDealView::PersonalDealView(const QRectF& frame) : UIView(frame) {}

PersonalDealView::~PersonalDealView()
{
    if (m_editTable) {
        m_editTable->setDelegate(nullptr);
        m_editTable->setDataSource(nullptr);
    }
}

void PersonalDealView::viewInitialize()
{
    setBackgroundColor(marketBackgroundColor());
    m_editTable = new UITableView(bounds(), UITableViewStyle::Grouped);
    m_editTable->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_editTable->setSectionFooterHeight(0);
    m_editTable->setBackgroundColor(Qt::transparent);
    m_editTable->setDataSource(this);
    m_editTable->setDelegate(this);
    addSubview(m_editTable);
}

void PersonalDealView::reloadTableData()
{
    if (m_editTable)
        m_editTable->reloadData();
}

UITableViewCell* PersonalDealView::cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath)
{
    UITableViewCell* cell = table->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = new UITableViewCell(UITableViewCellStyle::Value1, kCellIdentifier);
    cell->setBackgroundColor(Qt::white);
    cell->textLabel()->setFont(UIFont::systemFontOfSize(16));
    cell->textLabel()->setTextColor(kRowTextColor);
    cell->detailTextLabel()->setFont(UIFont::systemFontOfSize(14));
    cell->detailTextLabel()->setTextColor(kRowTextColor);
    if (indexPath.section() == 0) {
        const bool total = indexPath.row() == 0;
        cell->textLabel()->setText(
            secondaryText(total ? u"Secondary_PersonalDealView_deal_total"_s : u"Secondary_PersonalDealView_deal_donetotal"_s));
        const int count = !m_personalDeal ? 0 : total ? m_personalDeal->iTotal : m_personalDeal->iDoneDeal;
        cell->detailTextLabel()->setText(QString::number(count));
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setAccessoryType(UITableViewCellAccessoryType::None);
    } else {
        cell->textLabel()->setText(secondaryText(u"Secondary_PersonalDealView_deal_new"_s));
        cell->detailTextLabel()->setText(QString());
        cell->setSelectionStyle(UITableViewCellSelectionStyle::Default);
        cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    }
    return cell;
}

void PersonalDealView::didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath)
{
    if (indexPath.section() != 1 || !m_personalDeal)
        return;
    if (m_personalDeal->iTotal != 0)
        showPersonalList();
    else
        ProgressHUDExt::instance().show(true, secondaryText(u"Secondary_PersonalDealView_deal_null"_s));
    table->deselectRowAtIndexPath(indexPath, true);
}

void PersonalDealView::showPersonalList()
{
    if (!m_vcDelegate || !m_personalDeal)
        return;
    auto* release = ZqBaseViewController::create<PersonalReleaseViewController>();
    release->setArrDeals(m_personalDeal->arrDealList);
    release->setMarketVCDelegate(m_vcDelegate);
    zq_pushViewController(m_vcDelegate, release, true);
}
