#pragma once

#include "ui_framework/category/UIView_FrameUtil.h"
#include "ui_framework/controller/ZqBaseTableViewController.h"

#include <QList>
#include <QRectF>
#include <QStringList>
#include <QVariant>

// The version history: the notes of the latest releases of "versionHistory.plist", one section
// per release headed by its title, its lines in one row. Read once when the view loads. Main
// thread.
class YbQXVersionHistoryViewController : public ZqBaseTableViewController {
public:
    static constexpr int kShownReleases = 5;
    static constexpr qreal kHeaderHeight = 40;

    // The releases of the property list's "versions" (the first five, in file order): each one's
    // title and its lines as texts. A release without a title gets an empty one, so titles and
    // sections stay aligned; a file without releases gives none.
    static void readVersions(const QVariant& plist, QStringList& titles, QList<QStringList>& contents);
    // The frames of a release's line labels in its row, and the row's height: one layout for
    // both, so a row never measures one way and draws another.
    static QList<QRectF> lineFrames(const QStringList& lines);
    static qreal heightForLines(const QStringList& lines);

    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const;

    void loadView() override;
    void initNavigationHeader() override;
    void viewDidLoad() override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForHeaderInSection(UITableView* tableView, int section) override;
    UIView* viewForHeaderInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    const QStringList& titles() const { return m_titles; }
    const QList<QStringList>& contents() const { return m_contents; }

private:
    QStringList m_titles;
    QList<QStringList> m_contents;
};
