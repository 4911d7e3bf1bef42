#pragma once

#include "weibo/db/DraftObject.h"

#include "ui_framework/controller/ZqBaseTableViewController.h"

#include "platform/NotificationCenter.h"

#include <QList>

// The screen "草稿": the user's visible drafts, newest first, as the draft manager lists them.
// A tap opens the editor of a new microblog with the draft; a swipe deletes the draft with the
// failed entries both cached timelines show for it. The list follows every "ReloadHead" while
// the screen lives. Main thread.
class DraftsViewController : public ZqBaseTableViewController {
public:
    static inline const QString kCellIdentifier = QStringLiteral("Cell");
    static constexpr double kRowHeight = 80;
    static constexpr double kRowHeightWithPictures = 100;
    // The tags of a row's views.
    static constexpr int kPictureTag = 100;
    static constexpr int kTextTag = 101;
    static constexpr int kTimeTag = 102;
    static constexpr int kSeparatorTag = 103;

    DraftsViewController();
    ~DraftsViewController() override;

    void initNavigationHeader() override;
    void viewDidLoad() override;
    void loadDataSource();
    void handleNotify_RefreshHeaderView();
    // Removes from both cached friend-circle timelines every entry posted at that time key.
    static void clearWeiboCatheInFriendCirlcle(const QString& time);

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    bool canEditRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void commitEditingStyle(UITableView* tableView, UITableViewCellEditingStyle style, const NSIndexPath& indexPath) override;

    const QList<DraftObjectPtr>& arrDataSource() const { return m_arrDataSource; }

private:
    DraftObjectPtr draftAt(const NSIndexPath& indexPath) const;

    QList<DraftObjectPtr> m_arrDataSource;
    platform::ObserverToken m_reloadObservation;
};
