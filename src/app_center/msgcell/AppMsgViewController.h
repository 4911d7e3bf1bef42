#pragma once

#include "app_center/model/AppInfo.h"
#include "app_center/msgcell/AppMsgCellHandler.h"
#include "app_center/msgcell/AppMsgScreen.h"

#include "message/ChatMsg.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/pull_refresh/YbQXRefreshTableFooterView.h"

#include "foundation/event/NotificationObservers.h"

#include "uikit/UITableView.h"

#include <QDateTime>
#include <QList>

#include <cstdint>
#include <limits>
#include <memory>
#include <variant>

class HUDPanelView;
class MessageTimeCell;

// The messages of one application (id and code), newest first, with a time row above the first
// message of each run. The first page is the 15 newest messages; pulling up past the end reads
// the next 15 older ones by row id. A message that arrives while the screen is open goes on
// top and is acknowledged at once; every appearance sends the acknowledgements still due, and
// closing the screen marks the application's messages read and tells the conversation list.
// The rows of messages come from the chain of cell handlers the screen is given; the header's
// right button opens the application's settings. Main thread.
class AppMsgViewController : public ZqBaseViewController,
                             public UITableViewDataSource,
                             public UITableViewDelegate,
                             public YbQXRefreshTableFooterDelegate,
                             public AppMsgScreen {
public:
    // A row of the list: a message, or a time row holding a message's time (whole seconds).
    using Row = std::variant<ChatMsgPtr, QDateTime>;

    // Posted (status 200) when the screen closes with messages listed, with the last listed
    // message as extra data: the conversation list resets the application's unread count.
    static constexpr std::uint32_t kAppMsgScreenClosedEvent = 2103;
    static constexpr int kPageSize = 15;
    static constexpr qreal kTimeRowHeight = 20;
    // Two neighbouring messages further apart than this get a time row between them.
    static constexpr quint32 kTimeRowGapSeconds = 300;
    // The application type whose settings are the separate applications' screen.
    static constexpr quint32 kSeparateAppSettingsType = 18;
    // The application type whose time rows are white on a dark background, without the time of
    // day for older days.
    static constexpr quint32 kDarkTimeRowsType = 12;
    static constexpr quint64 kMinIdUnset = std::numeric_limits<quint64>::max();

    static AppMsgViewController* initWithAppId(std::uint32_t appId, const QString& appCode);
    ~AppMsgViewController() override;

    // The messages (newest first) with their time rows: one above the first, and one above
    // each later message whose time is more than 300 s before the one listed above it. The
    // difference is taken as unsigned 32-bit, so a message newer than the one above it (a
    // skewed clock) gets a time row too.
    static QList<Row> splitChatArray(const QList<ChatMsgPtr>& messages);

    // The first handler of the chain; the screen owns it and becomes every link's screen.
    void setCellHandler(std::unique_ptr<AppMsgCellHandler> handler);

    // --- AppMsgScreen ---
    UITableView* tableView() const override { return m_tableView; }
    UIViewController* viewController() override { return this; }
    AppMsgCellHandler* cellHandler() const override { return m_cellHandler.get(); }
    AppInfoPtr appInfo() const override { return m_appInfo; }

    std::uint32_t appID() const { return m_appID; }
    const QString& sCode() const { return m_sCode; }
    quint32 appType() const { return m_appType; }
    const QList<Row>& arrChatMsg() const { return m_arrChatMsg; }
    quint64 minId() const { return m_minId; }
    bool isLoading() const { return m_isLoading; }
    bool bIsFirstViewLoaded() const { return m_bIsFirstViewLoaded; }
    YbQXRefreshTableFooterView* refreshFooterView() const { return m_refreshFooterView; }
    HUDPanelView* progressHUD() const { return m_progressHUD; }

    // --- View life ---
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // (Re)loads the first page; ignored while a load runs.
    void loadData();
    // Loads the next older page; ignored while a load runs.
    void downHistoryMsg();
    void reloadTable();
    // Settings of the application; nothing without a record.
    void rightHeaderButtonClick(UIButton* button) override;

    // --- Events (any thread; the list changes on the main thread) ---
    void registerNotification();
    void unregisterNotification();
    void handleNotify(const platform::Notification& notification);
    void onRecvAppMsg(const ChatMsgPtr& message);
    void onAllAppMsgDeleted(const QVariantMap& detail);

    // --- Table ---
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    MessageTimeCell* timeCellWithDate(const QDateTime& date);

    // --- Scrolling and the load-more footer ---
    void scrollViewWillBeginDragging(UIScrollView* s) override { ZqBaseViewController::scrollViewWillBeginDragging(s); }
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView*) override {}
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;
    void scrollViewDidScrollToTop(UIScrollView* s) override { ZqBaseViewController::scrollViewDidScrollToTop(s); }
    bool zqRefreshTableFooterDataSourceIsLoading(YbQXRefreshTableFooterView*) override { return m_isLoading; }
    void zqRefreshTableFooterDidTriggerRefresh(YbQXRefreshTableFooterView*) override { downHistoryMsg(); }

private:
    AppMsgViewController(std::uint32_t appId, const QString& appCode);
    friend class ZqBaseViewController;

    // The message of a row; none for a time row or past the list.
    ChatMsgPtr messageAt(qsizetype index) const;
    void setFooterView();
    // The time row for the message just put on top.
    void doAddTimeSection();
    void modifyCurRecentList();
    void prepareDismissViewController() override;
    void updateMsgStatus();
    bool isClosing() const { return isBeingDismissed() || isMovingFromParentViewController(); }
    // The message's content model for this screen's type.
    void parseForScreen(const ChatMsgPtr& message) const;

    AppInfoPtr m_appInfo;
    UITableView* m_tableView = nullptr; // owned by the view
    quint32 m_appType = 0;
    std::unique_ptr<AppMsgCellHandler> m_cellHandler;
    QList<Row> m_arrChatMsg;
    YbQXRefreshTableFooterView* m_refreshFooterView = nullptr; // owned by the table
    HUDPanelView* m_progressHUD = nullptr;                     // owned by the view
    bool m_isLoading = false;
    bool m_bIsFirstViewLoaded = false;
    quint64 m_minId = kMinIdUnset;
    std::uint32_t m_appID;
    QString m_sCode;
    NotificationObservers m_observers; // last: removed before the rest goes
};
