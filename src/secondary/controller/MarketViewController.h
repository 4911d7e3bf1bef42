#pragma once

#include "secondary/controller/SecondaryBaseViewController.h"
#include "secondary/model/PersonalDeal.h"
#include "secondary/view/PersonalDealView.h" // the accessors below convert their QPointers
#include "secondary/view/SecondaryListView.h"

#include "platform/Error.h"

#include <QPointer>

#include <optional>

class UIButton;

// The market screen: two tabs under the header, all the unit's deals on sale and a summary of
// the user's own. The all-deals tab is rebuilt and reloaded from the first page every time it
// is chosen and every time the screen comes into view; the summary view is made once and asks
// the server again each time its tab is chosen. Main thread only.
class MarketViewController : public SecondaryBaseViewController {
public:
    ~MarketViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void onClose() override;

    // Opens the deal editor on top of this screen's stack (over the deal's page for a change):
    // for a new deal (none, animated) or for the given one (without animation), which it
    // updates, or creates when it has no id yet.
    void createOrModifyDeal(const std::optional<DealItem>& deal);
    void modifyDealInfo(const DealItem& deal) { createOrModifyDeal(deal); }
    void OnBtnRight() override { createOrModifyDeal(std::nullopt); }
    // Shows the all-deals tab anew, loading its first page.
    void reloadDealList();
    void onSelectList() { showSecondarListView(); }
    void onSelectPersonal() { showPersonalDeal(); }
    void showSecondarListView();
    void showPersonalDeal();
    // The end of the summary load.
    void handdlePersonalDeal(const PersonalDealPtr& deal, const std::optional<platform::Error>& error);

    SecondaryListView* listView() const { return m_listView; }
    PersonalDealView* personalView() const { return m_personalView; }
    UIButton* btnLeft() const { return m_btnLeft; }
    UIButton* btnRight() const { return m_btnRight; }
    int iLastHeight() const { return m_iLastHeight; }

private:
    void checkBtn(bool list);
    QRectF contentArea() const;
    UIButton* makeTabButton(const QRectF& frame, const QString& image, const QString& selected, const QString& titleKey);

    QPointer<SecondaryListView> m_listView;    // owned by the view
    QPointer<PersonalDealView> m_personalView; // owned by the view
    UIButton* m_btnLeft = nullptr;             // owned by the view
    UIButton* m_btnRight = nullptr;            // owned by the view
    int m_iLastHeight = 0;
};
