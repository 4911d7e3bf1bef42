#pragma once

#include "register/guide/controller/SelectInfoBaseViewController.h"
#include "register/core/RegionPickerRows.h"
#include "register/guide/view/QNSelectCityTableViewCell.h"

#include "uikit/UITableView.h"

#include <memory>

// The host of a region picker hears the confirmed region here (none when a toggling picker's
// tick was off).
class QNSelectRegionViewDelegate {
public:
    virtual ~QNSelectRegionViewDelegate() = default;
    virtual void selectCityViewWithNode(const QNNodePtr& node) = 0;
};

// The region picker: provinces, their cities and the cities' districts in one list whose
// branches open and close like an accordion, laid over the host's screen as a child. Type 1
// confirms the tapped leaf; type 2 (the friend search) confirms it only while its row shows the
// tick, which a second tap on the same leaf takes away.
//
// The picker leaves its host on confirm and cancel, and goes with its container. What it shows
// and remembers lives in the RegionPickerRows it is given: a host that keeps that object and
// gives it to the next picker shows the same open branches, tick and confirmed region again.
class QNSelectRegionViewController : public SelectInfoBaseViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate {
public:
    static constexpr qreal kRowHeight = 46;

    // Over new rows read from the shared region database, or over the host's kept rows.
    QNSelectRegionViewController();
    explicit QNSelectRegionViewController(std::shared_ptr<RegionPickerRows> rows);
    ~QNSelectRegionViewController() override;

    void init() override;
    void createContentView() override;
    void selectSureBtn(UIButton*) override;
    void selectCancleBtn(UIButton*) override;

    QNSelectRegionViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(QNSelectRegionViewDelegate* delegate) { m_delegate = delegate; } // not owned
    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }

    // The province rows from the records; the list reloads once it exists.
    void initialDatasWithArray(const QList<QNSectionDataModel>& provinces);
    // The tap on a row: the shown rows change and confirming is allowed only for a leaf.
    void handleCellAddOrDeleteWithNode(int row);

    const std::shared_ptr<RegionPickerRows>& rows() const { return m_rows; }
    UITableView* mainTableView() const { return m_mainTableView; }

    int numberOfRowsInSection(UITableView*, int) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath&) override { return kRowHeight; }
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

private:
    // Leaves the host: its controller first, then its view.
    void detachFromHost();

    std::shared_ptr<RegionPickerRows> m_rows;
    QNSelectRegionViewDelegate* m_delegate = nullptr;
    qint64 m_type = QNSelectCityTableViewCell::kMarkChosen;
    UITableView* m_mainTableView = nullptr; // owned by the view
};
