#pragma once

#include "secondary/model/DealItem.h"

#include "uikit/UIView.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

class DealListTableView;
class UIViewController;

// A deal list as a screen places it: it owns the deals shown and asks the market server for
// them ten at a time, newest first, each next page after the creation time of the last deal
// shown. The page requests block, so they run on a background queue; their results come back
// to the main thread while the list view still exists. A page that fails, or whose reply has no
// "data", changes nothing in the list and ends the loading state, so the next pull works.
// Main thread only.
class SecondaryListView : public UIView {
public:
    static constexpr int kPageSize = 10;

    explicit SecondaryListView(const QRectF& frame);

    // The screen that pushes the detail screens; set before viewInitialize().
    UIViewController* VCDelegate() const { return m_vcDelegate; }
    void setVCDelegate(UIViewController* screen) { m_vcDelegate = screen; }
    // The user's own deals in any status, rather than the unit's deals on sale.
    bool isPersonalList() const { return m_isPersonalList; }
    void setIsPersonalList(bool personal) { m_isPersonalList = personal; }
    bool bRefresh() const { return m_bRefresh; }
    const QList<DealItem>& arrSecondaryList() const { return m_arrSecondaryList; }
    DealListTableView* dealTableView() const { return m_dealTableView; }

    // Paints the background and adds the table.
    void viewInitialize();
    // Starts the table's refresh as if the user had pulled, which loads the first page.
    void DragViewAndFreshData();
    void refreshList();
    void loadNextList();
    void loadWithParam(const QVariantMap& param);
    // Puts a page into the list (replacing it on a refresh) and the table.
    void dealWithData(const QList<DealItem>& deals);
    void ReloadTableData();
    void FinishLoading();

private:
    QVariantMap pageParam(double uptime) const;

    QList<DealItem> m_arrSecondaryList;
    bool m_bRefresh = true;
    bool m_isPersonalList = false;
    DealListTableView* m_dealTableView = nullptr; // owned as a subview
    QPointer<UIViewController> m_vcDelegate;
};
