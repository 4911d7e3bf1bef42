#pragma once

#include "sns/model/FriendRecommend.h"

#include "find_friend/view/FindResultTableViewCell.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "foundation/event/NotificationObservers.h"

#include "message/ChatMsg.h"

#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <mutex>

// The people the organisation's student recommendations offer the login user, 20 a page, each
// row with its reason ("同乡" or "同学") and a follow button that opens the sub-group chooser.
// The first page loads under the loading overlay; scrolling to the end of a list of 20 or more
// asks for the next one until a short page arrives. The rows follow the login user's follows and
// unfollows.
//
// The recommendations also arrive as application messages (11/"1112"): the stored ones are
// acknowledged when the screen opens and one arriving meanwhile at once; the newest is posted
// with event 2103 when the screen goes, so the conversation list clears that row's unread count.
// Made through ZqBaseViewController::create() and pushed. Main thread.
class FriendRecommendViewController : public ZqBaseViewController,
                                      public UITableViewDataSource,
                                      public UITableViewDelegate,
                                      public FindResultCellDelegate {
public:
    static constexpr std::uint32_t kRecommendAppId = 11;
    static inline const QString kRecommendAppCode = QStringLiteral("1112");
    static constexpr int kPageSize = 20;
    static constexpr qreal kRowHeight = 60;
    static inline const QString kCellIdentifier = QStringLiteral("FriendRecommendCell");
    // The footer's states.
    enum LoadMoreState { LoadMoreLoading = 0, LoadMoreNoData = 1, LoadMoreNoMoreData = 2 };
    static constexpr int kLoadMoreLabelTag = 111;
    static constexpr int kLoadMoreIndicatorTag = 112;

    ~FriendRecommendViewController() override;

    void initNavigationHeader() override;
    void viewDidLoad() override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;

    UITableView* tableView() const { return m_tableView; }
    UIView* loadMoreView() const { return m_loadMoreView; }
    const QList<FriendRecommendPtr>& friendArray() const { return m_friendArray; }
    quint32 curPage() const { return m_curPage; }
    bool firstLoading() const { return m_firstLoading; }
    bool moreLoading() const { return m_moreLoading; }
    bool bFinishLoadAllData() const { return m_finishLoadAllData; }
    // The newest recommendation message known to the screen; any thread.
    ChatMsgPtr lastMsg() const;

    void registerNotification();
    // On a global queue: acknowledges the stored recommendation messages and reads the newest.
    void loadFriendRecommendDataForIM();
    // Asks for page `curPage` on a global queue; the answer comes back on the main queue.
    void netRequestFriendRecommend();
    void initLoadMoreView();
    void loadMoreViewStateHandle(int state);
    // Posts the newest recommendation message with 2103, when there is one.
    void modifyCurRecentList();

    // The login user followed (unfollowed) somebody: [login user id, uid].
    void handleHaveNewFriend(const QVariantList& object);
    void handleNoMoreFriend(const QVariantList& object);

    // Table.
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    // Rows.
    void findResultCellDidFollowWithUid(std::uint64_t uid) override;
    void findResultCellDidClickAvatarWithUid(std::uint64_t uid) override;

private:
    FriendRecommendViewController() = default;
    friend class ZqBaseViewController;

    // The newest message, written by the opening's background step and by the main thread.
    struct LastMsgSlot {
        mutable std::mutex mutex;
        ChatMsgPtr message; // guarded by mutex
    };

    void pageArrived(const std::optional<QVariantList>& page, const QString& errorText);
    // On the posting queue (the IM service's): a new application message.
    void handleNotify(const platform::Notification& notification);
    void onReceiveAppMsg(const ChatMsgPtr& message);
    void setFollowIt(const QVariantList& object, bool followIt);
    void pushHomePage(std::uint64_t uid);

    QList<FriendRecommendPtr> m_friendArray;
    quint32 m_curPage = 1;
    bool m_firstLoading = false;
    bool m_moreLoading = false;
    bool m_finishLoadAllData = false;
    const std::shared_ptr<LastMsgSlot> m_lastMsg = std::make_shared<LastMsgSlot>();
    QPointer<UITableView> m_tableView; // owned by the view
    QPointer<UIView> m_loadMoreView;   // owned by the table
    NotificationObservers m_observers; // last: its registrations go first
};
