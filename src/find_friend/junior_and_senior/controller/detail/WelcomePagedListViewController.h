#pragma once

#include "ui_framework/controller/ZqBasePullRefreshTableViewController.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class UILabel;
class UIView;

// What the freshman welcome's three list screens share: the stored rows first, then page 1 of
// the server's list in their place (stored again), later pages appended, and the empty view
// over the table until the first answer. A full page leaves the footer able to load more; a
// shorter one shows its no-more text. The subclass names its service's calls and its texts.
//
// The screen owns its service, whose blocks never run after it has gone, so no answer reaches
// a closed screen. Main thread.
template<typename Record>
class WelcomePagedListViewController : public ZqBasePullRefreshTableViewController {
public:
    using Page = QList<std::shared_ptr<Record>>;
    using PageSuccess = std::function<void(const Page& page, bool full)>;
    using PageFailure = std::function<void(const QString& error)>;

    static constexpr double kFailureSeconds = 1.0;

    const Page& records() const { return m_records; }

    // The base's table, then: no separators, the pull-down refresh with the circle, the cell
    // handler, the load-more footer, the empty view above the table, the stored rows.
    void initContentView() override;
    void loadDefaultData();
    void loadData() override;
    void loadMoreData() override;
    // Hides the empty view while rows are shown; else shows it with no text, behind the table
    // when the screen has an entry row above its records, so that row stays usable.
    void stopShowLoading();

    // Made on first use: the table's frame, clear, clipping its label.
    UIView* emptyView();
    UILabel* emptyLabel();

    // One section; each row asks the cell handler with its data (rowData).
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    // Deselects the row with animation, then hands the tap to the cell handler.
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

protected:
    // A row per record by default.
    virtual int rowCount() const { return int(m_records.size()); }
    virtual QVariant rowData(int row) const { return recordData(row); }

    virtual std::unique_ptr<ZqBaseCellHandler> makeCellHandler() = 0;
    virtual void readStoredRecords(std::function<void(const Page& records)> done) = 0;
    virtual void storeRecords(const Page& page) = 0;
    virtual void requestFirstPage(PageSuccess success, PageFailure failure) = 0;
    virtual void requestNextPage(PageSuccess success, PageFailure failure) = 0;
    // The toast of a failed page while rows are shown.
    virtual QString failureText() const = 0;
    // The empty label's text until the first answer.
    virtual QString loadingText() const { return QString(); }

    // The row's record as the cell handler's data.
    QVariant recordData(qsizetype index) const
    {
        return index >= 0 && index < m_records.size() ? QVariant::fromValue(m_records.at(index)) : QVariant();
    }
    Page& mutableRecords() { return m_records; }

private:
    void pageArrived(const Page& page, bool full, bool firstPage);
    void pageFailed(bool firstPage);

    Page m_records;
    QPointer<UIView> m_emptyView;   // owned by the screen's view
    QPointer<UILabel> m_emptyLabel; // owned by the empty view
};

#include "find_friend/junior_and_senior/controller/detail/WelcomePagedListViewController_impl.h"
