#pragma once

#include "secondary/model/PersonalDeal.h"

#include "uikit/UITableView.h"
#include "uikit/UIView.h"

#include <QPointer>

class MarketViewController;

// The my-deals tab's summary: how many deals the user put up and how many are done, and a row
// that opens the user's own deals. Without a summary both counts show "0" and the row does
// nothing. Main thread only.
class PersonalDealView : public UIView, private UITableViewDataSource, private UITableViewDelegate {
public:
    static inline const QString kCellIdentifier = QStringLiteral("PersonDealCellIdentifier");

    explicit PersonalDealView(const QRectF& frame);
    ~PersonalDealView() override;

    // Builds the grouped table.
    void viewInitialize();
    void setPersonalDeal(PersonalDealPtr deal) { m_personalDeal = std::move(deal); }
    const PersonalDealPtr& personalDeal() const { return m_personalDeal; }
    void reloadTableData();
    // Opens the user's own deals over the market screen.
    void showPersonalList();

    MarketViewController* VCDelegate() const { return m_vcDelegate; }
    void setVCDelegate(MarketViewController* market) { m_vcDelegate = market; }
    UITableView* editTable() const { return m_editTable; }

private:
    int numberOfSectionsInTableView(UITableView*) override { return 2; }
    int numberOfRowsInSection(UITableView*, int section) override { return section == 0 ? 2 : 1; }
    UITableViewCell* cellForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath) override;
    qreal heightForFooterInSection(UITableView*, int) override { return 0; }
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath) override;

    UITableView* m_editTable = nullptr; // owned as a subview
    PersonalDealPtr m_personalDeal;
    QPointer<MarketViewController> m_vcDelegate;
};
