#pragma once

#include "backpack/core/BackpackNetRequest.h"
#include "backpack/core/BpGiveItem.h"
#include "backpack/gift/GiftBoxCell.h"
#include "backpack/view/PagingFooterView.h"

#include "app_center/model/AppInfo.h"
#include "foundation/event/NotificationObservers.h"
#include "message/ChatMsg.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/pull_refresh/YbQXRefreshTableHeaderView.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include "platform/Timer.h"

#include <QList>
#include <QPointer>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

class AudioPlayManager;

// The gifts other users gave the current user, newest first, 20 a page: pulled down it loads
// again from the first gift, scrolled to the end of a full page it asks for the next. Gifts that
// arrive while it is open (application 1064, code "1001") are acknowledged and put on top. A row
// plays its voice greeting, downloading and converting it the first time; its buttons open the
// thank-you chat, the return-gift list and the giver's home page.
//
// View type 0 is the gift page of the backpack container, which calls displayGiftBox() each time
// it shows the page; view type 1 is a screen of its own with a back button and the gift
// application's name, opened from the conversation list. When it goes it posts event 2103 with
// the newest gift message it knows, so the conversation list clears the gift row's count.
// Decoding, type look-ups, acknowledgements and store reads run on global queues (counted);
// everything else on the main thread.
class GiftBoxViewController : public ZqBaseViewController,
                              public UITableViewDataSource,
                              public UITableViewDelegate,
                              public YbQXRefreshTableHeaderViewDelegate,
                              public GiftBoxCellCellDelegate {
public:
    static constexpr std::uint32_t kGiftAppId = 1064;
    static inline const QString kGiftAppCode = QStringLiteral("1001");
    static constexpr std::int64_t kPageSize = 20;
    static constexpr qreal kFooterHeight = PagingFooterView::kHeight;
    static inline const QString kCellIdentifier = QStringLiteral("identifier");
    static constexpr std::uint32_t kAppMsgScreenClosedEvent = 2103;

    using GiftPtr = std::shared_ptr<BpGiveItem>;

    GiftBoxViewController();
    ~GiftBoxViewController() override;

    // 0: the backpack's gift page; 1: a screen of its own. Set before the view loads.
    std::int64_t viewType = 0;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // Taken out of its container: it goes as when it is popped.
    void willMoveToParentViewController(UIViewController* parent) override;
    void prepareDismissViewController() override;

    // The container shows the gift page: with gifts waiting (the flag above 0) every gift
    // message is acknowledged and the newest remembered, else none is remembered.
    void displayGiftBox();
    // Stops a playing greeting (the container's backpack page came back).
    void stopPlayAudio();
    void onClose();

    // A gift message as a received gift; none when it is no application message. The greeting
    // document and the type are filled, so call it on a global queue. With `isFromServer` the
    // server time is the message's, else now.
    static std::optional<BpGiveItem> decodeChatMsgToBpGiveItem(const ChatMsgPtr& message, bool isFromServer);

    const QList<GiftPtr>& giftInfoArray() const { return m_giftInfoArray; }
    std::uint64_t pageStart() const { return m_pageStart; }
    bool bFinishLoadAllData() const { return m_finishLoadAllData; }
    bool bRefreshLoading() const { return m_refreshLoading; }
    bool firstLoading() const { return m_firstLoading; }
    const GiftPtr& playItem() const { return m_playItem; }
    // The newest gift message known to the screen; any thread.
    ChatMsgPtr lastMsg() const { return m_lastMsg->load(); }
    UITableView* tableView() const { return m_tableView; }
    // None until a state is first shown, and again once the last of several pages came.
    UIView* loadMoreView() const { return m_loadMoreView; }
    UILabel* loadMoreLabel() const { return m_loadMoreView ? m_loadMoreView->label() : nullptr; }

    // Table.
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;

    // Header.
    void zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView* header) override;
    bool zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView* header) override;

    // Rows.
    void onThankGiftAction(std::uint64_t uid, std::int64_t itemType) override;
    void onReturnGiftAction(std::uint64_t uid) override;
    void onOpenPersonHomeViewController(std::uint64_t uid) override;
    void onPlayAudio(GiftBoxCell* cell) override;

private:
    class PlayerBridge;
    using LastMsgSlot = std::atomic<ChatMsgPtr>;

    // Building and paging (GiftBoxViewController.cpp).
    void createHeaderRefreshView();
    void initLoadMoreView();
    void loadMoreViewStateHandle(PagingFooterView::State state);
    void hideLoadMoreView();
    void netRequestReceiveGiftInfo();
    void applyPage(const QList<BpGiveItem>& gifts);
    void completeRequestGiftBox();
    void fillCell(GiftBoxCell* cell, const BpGiveItem& gift);
    // When the gift was given, said against the server's time of the record moved on by the
    // shared clock since it arrived; and the rows on screen told it again, once a second.
    static QString timeText(const BpGiveItem& gift);
    void refreshShownTimes();
    // (Re)starts the once-a-second refresh from now, the time of a record that arrives, so that
    // its row turns each second as it passes; answers now on the clock's monotonic time.
    std::chrono::milliseconds startTimeTicker();

    // Live gifts, the unread count, the voice (GiftBoxViewController_Live.cpp).
    void registerNotification();
    void handleNotify(const platform::Notification& notification);
    void onReceiveAppMsg(const ChatMsgPtr& message);
    void loadGiftDataForIM();
    void modifyCurRecentList();
    void downloadAudioMessage(const GiftPtr& gift);
    void playAudio(const QString& path);
    GiftBoxCell* cellForGift(const GiftPtr& gift) const;
    void audioPlayManagerStopped();

    QList<GiftPtr> m_giftInfoArray;
    bool m_finishLoadAllData = false;
    bool m_refreshLoading = false;
    bool m_moreLoading = false;
    bool m_firstLoading = false;
    bool m_recentListModified = false;
    bool m_dismissPrepared = false;
    std::uint64_t m_pageStart = 0;
    AppInfoPtr m_appInfo;
    GiftPtr m_playItem;
    const std::shared_ptr<LastMsgSlot> m_lastMsg = std::make_shared<LastMsgSlot>();
    BackpackNetRequest::OperationPtr m_hoGiftInfo;
    BackpackNetRequest::OperationPtr m_hoAudioMessage;
    std::unique_ptr<AudioPlayManager> m_playManager; // made on the first play
    std::shared_ptr<PlayerBridge> m_playerBridge;    // the player's delegate, held weakly by it
    platform::Timer m_timeTicker;                    // from the first record until the screen goes
    QPointer<UITableView> m_tableView;                        // owned by the view
    QPointer<YbQXRefreshTableHeaderView> m_refreshHeaderView; // owned by the table
    QPointer<PagingFooterView> m_loadMoreView;                // owned by the table
    NotificationObservers m_observers;                        // last: removed before the rest goes
};
