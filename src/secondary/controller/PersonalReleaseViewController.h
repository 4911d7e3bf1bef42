#pragma once

#include "secondary/controller/SecondaryBaseViewController.h"
#include "secondary/model/DealItem.h"

#include <QList>
#include <QPointer>

class MarketViewController;
class SecondaryListView;

// The user's own deals in any status, opened from the market screen's summary with their
// first page, which shows at once without a request; pulling down asks the server again. It
// has no publish button; going back pops it. Main thread only.
class PersonalReleaseViewController : public SecondaryBaseViewController {
public:
    PersonalReleaseViewController();

    void setArrDeals(const QList<DealItem>& deals) { m_arrDeals = deals; }
    const QList<DealItem>& arrDeals() const { return m_arrDeals; }
    MarketViewController* MarketVCDelegate() const { return m_marketVCDelegate; }
    void setMarketVCDelegate(MarketViewController* market) { m_marketVCDelegate = market; }
    SecondaryListView* personListView() const { return m_personListView; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void onClose() override;
    // Pops this screen, then has the market screen reload its list.
    void reloadDealList();
    // Pops this screen at once, then has the market screen open the editor for the deal.
    void modifyDealInfo(const DealItem& deal);

private:
    void showPersonalDealList();

    QPointer<SecondaryListView> m_personListView; // owned by the view
    QList<DealItem> m_arrDeals;
    QPointer<MarketViewController> m_marketVCDelegate;
};
