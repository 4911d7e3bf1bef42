#pragma once

#include "app_center/model/AppInfo.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/SettingCell.h"

#include "uikit/UITableView.h"

#include <QHash>
#include <QList>

#include <cstdint>
#include <memory>

class AppUnit;
class ImageLoadOperation;

// The settings of one application's messages: a one-section table whose last row clears the
// application's stored messages after a confirmation. The clear row is offered only for a
// known application, and the toast says whether the store deleted them. Main thread.
class AppSettingViewController : public ZqBaseViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate,
                                 private SettingCellDelegate {
public:
    static constexpr int kClearRowTag = 99999;
    static constexpr qreal kRowHeight = 44;

    ~AppSettingViewController() override;

    const AppInfoPtr& appInfo() const { return m_appInfo; }
    // Call before the view loads: titles and rows are built from it once.
    void setAppInfo(const AppInfoPtr& appInfo) { m_appInfo = appInfo; }
    // Answers true at once. Without a record it looks the application up in the background
    // (store, else platform); back on the main queue it prepares the rows, or says the
    // application is unknown.
    bool setAppInfo(std::uint32_t appId, const QString& code);
    // The records listed above the clear row for the application's type: none.
    void initRowItem(int type);
    const QList<AppInfoPtr>& arrRowItem() const { return m_arrRowItem; }

    UITableView* settingTableView() const { return m_settingTableView; }

    void loadView() override;
    void viewDidLoad() override;
    void initNavigationHeader() override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    // The table's scroll events reach the screen's own handling.
    void scrollViewWillBeginDragging(UIScrollView* s) override { ZqBaseViewController::scrollViewWillBeginDragging(s); }
    void scrollViewDidScroll(UIScrollView* s) override { ZqBaseViewController::scrollViewDidScroll(s); }
    void scrollViewDidEndDecelerating(UIScrollView* s) override { ZqBaseViewController::scrollViewDidEndDecelerating(s); }
    void scrollViewDidEndDragging(UIScrollView* s, bool d) override { ZqBaseViewController::scrollViewDidEndDragging(s, d); }
    void scrollViewDidScrollToTop(UIScrollView* s) override { ZqBaseViewController::scrollViewDidScrollToTop(s); }

    void onClose();

private:
    AppSettingViewController();
    friend class ZqBaseViewController;

    AppInfoPtr m_appInfo;
    UITableView* m_settingTableView = nullptr; // owned by the view
    QList<AppInfoPtr> m_arrRowItem;
    std::unique_ptr<AppUnit> m_appUnit; // the tile opening a listed record, kept while it opens
    QHash<int, std::shared_ptr<ImageLoadOperation>> m_iconLoads; // by row; cancelled with the screen
};
