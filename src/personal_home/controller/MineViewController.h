#pragma once

#include "personal_home/MineTaskArea.h"

#include "ui_framework/controller/ZqBasePullRefreshTableViewController.h"

#include "foundation/event/NotificationObservers.h"

#include <memory>

class CircleAvatarView;
class UIButton;
class UILabel;
class UIView;

// The me screen, the me tab's root: a pull-to-refresh table under the title and the settings
// button. The table's header is the login user's 307-point header (avatar and name; a tap opens
// the own home page); its one section has the task row, served by the points module's chain
// with the login user's task record as the data; its footer holds the entries of the
// application centre and the backpack, each while its screen exists.
class MineViewController : public ZqBasePullRefreshTableViewController {
public:
    static constexpr qreal kHeaderHeight = 307;
    static constexpr qreal kEntryHeight = 44;
    // The entries form one group this far under the task row.
    static constexpr qreal kEntryGap = 15;
    // How long a failed pull leaves its error text up.
    static constexpr double kErrorTextSeconds = 1.0;

    MineViewController();
    ~MineViewController() override;

    void initNavigationHeader() override;
    void initContentView() override;
    void viewWillAppear(bool animated) override;
    // Tell the tab bar (the floating button shows only over tab roots).
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // The settings button: pushes the settings screen.
    void rightHeaderButtonClick(UIButton* button) override;
    // The pull: asks for the task record again, the error text shown when that fails.
    void loadData() override;

    // One section with the task row, while the points module serves one; every call through
    // the chain with the record as the data.
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    UIButton* userHeader() const { return m_userHeader; }
    CircleAvatarView* avatarView() const { return m_avatarView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UIButton* appCenterEntry() const { return m_appCenterEntry; }
    UIButton* backPackEntry() const { return m_backPackEntry; }
    // The login user's task record as the chain reads it; invalid until one arrived.
    const QVariant& myTaskInfo() const { return m_myTaskInfo; }

private:
    enum class Asker { Appearance, Pull };
    void loadMyTaskInfo(Asker asker);
    void initUserHeader();
    // The footer's entries (MineViewController_Entries.cpp).
    void initEntries();
    UIButton* addEntry(UIView* footer, const QString& title, std::function<void()> open);
    void openAppList();
    void openBackPack();
    void openOwnHome();

    std::unique_ptr<MineTaskArea::Loader> m_loader; // none without the points module
    QVariant m_myTaskInfo;
    UIButton* m_userHeader = nullptr;         // owned by the table
    CircleAvatarView* m_avatarView = nullptr; // owned by the header
    UILabel* m_nameLabel = nullptr;           // owned by the header
    UIButton* m_appCenterEntry = nullptr;     // owned by the table's footer
    UIButton* m_backPackEntry = nullptr;      // owned by the table's footer
    NotificationObservers m_observers;
};
