#include "secondary/controller/PersonalReleaseViewController.h"

#include "secondary/controller/MarketViewController.h"
#include "secondary/detail/SecondaryTexts.h"
#include "secondary/view/SecondaryHeaderView.h"
#include "secondary/view/SecondaryListView.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UILabel.h"

using namespace Qt::StringLiterals;
using namespace secondary_detail;

PersonalReleaseViewController::PersonalReleaseViewController()
{
    setBShowRightBtn(false);
}

void PersonalReleaseViewController::viewDidLoad()
{
    SecondaryBaseViewController::viewDidLoad();
    setBShowRightBtn(false);
    viewInitialize();
    header()->lbTitle()->setText(secondaryText(u"Secondary_MarketViewController_personal_title"_s));
    view()->setBackgroundColor(marketBackgroundColor());
    showPersonalDealList();
}

void PersonalReleaseViewController::showPersonalDealList()
{
    if (m_personListView)
        return;
    auto* list = new SecondaryListView(QRectF(0, gNavigationHeaderHeight, gScreenWidth,
                                              gScreenHeight - gNavigationHeaderHeight - 20 + gStatusBarOffset));
    list->setVCDelegate(this);
    list->setIsPersonalList(true);
    list->setBackgroundColor(marketBackgroundColor());
    list->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    list->viewInitialize();
    list->dealWithData(m_arrDeals);
    view()->addSubview(list);
    m_personListView = list;
}

void PersonalReleaseViewController::viewWillAppear(bool animated)
{
    SecondaryBaseViewController::viewWillAppear(animated);
    if (m_personListView)
        m_personListView->ReloadTableData();
}

void PersonalReleaseViewController::onClose()
{
    zq_popViewControllerAnimated(this, true);
}

void PersonalReleaseViewController::reloadDealList()
{
    QPointer<MarketViewController> market = m_marketVCDelegate;
    zq_popViewControllerAnimated(this, true, [market] {
        if (market)
            market->reloadDealList();
    });
}

void PersonalReleaseViewController::modifyDealInfo(const DealItem& deal)
{
    QPointer<MarketViewController> market = m_marketVCDelegate;
    zq_popViewControllerAnimated(this, false, [market, deal] {
        if (market)
            market->modifyDealInfo(deal);
    });
}
