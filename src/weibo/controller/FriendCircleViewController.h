#pragma once

#include "weibo/handler/TextWeiboCellHandler.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "platform/NotificationCenter.h"

#include "uikit/UITableView.h"

#include <QPointer>
#include <QStringList>

class BadgeView;
class CircleWeiboViewController;
class UIButton;
class UIControl;
class UIImageView;
class UILabel;

// The friend-circle tab's root screen: a header whose title names the scope shown and opens a
// drop-down of the two scopes, the new-post and message-box buttons (with the unread badge), the
// timeline below with the drafts entry as its header while drafts exist, and a red dot on the
// tab while anything in the message box is unread. Every refresh of the timeline from the top
// that asks the server also checks the message box. Main thread.
class FriendCircleViewController : public ZqBaseViewController,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate,
                                   public WeiboReportReceiver {
public:
    static constexpr double kDraftEntryHeight = 55;
    static constexpr double kTabBarHeight = 49;
    static constexpr QRectF kSelectViewSize{0, 0, 120, 80};
    static constexpr double kSelectRowHeight = 30;
    static constexpr QRectF kTabDotFrame{102, 2, 17, 17};
    static constexpr int kSelectLabelTag = 209;
    static inline const QString kDraftsTitle = QStringLiteral("草稿箱");

    FriendCircleViewController() = default;
    ~FriendCircleViewController() override;

    // The scope titles, the unread-count observing and the tab dot.
    void init() override;
    void viewDidLoad() override;
    void initNavigationHeader() override;
    // Tell the tab bar (the floating button shows only over tab roots).
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The tab tapped again: the timeline refreshes from the top.
    virtual void refreshView();
    void rightHeaderButtonClick(UIButton* button) override;
    // Reports are not taken here.
    void onReportClick(const YbQXEntpWeiboV2TopicPtr&) override {}

    void OnAddNewWeibo();
    void onMessageBoxClick();
    // The flower button: the login user's flower management.
    void onFlowersClick();
    void visit2Draft();
    // Opens the drop-down, or closes it; with no sender a closed one stays closed.
    void onShowSelectView(UIControl* sender);
    void onTouchUpInside_MenuBlankSpace();
    void refreshTitleName();
    void refreshDraftTapView();
    void updateFriendGroupNewMsgCount();
    void updateFriendCircleTabItemBadgeValue();
    void willDismissModalViewController();

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    UILabel* titleNameLable() const { return m_titleNameLable; }
    UIImageView* selectTipView() const { return m_selectTipView; }
    BadgeView* ivMsgHint() const { return m_ivMsgHint; }
    UIButton* flowerButton() const { return m_flowerButton; }
    UIView* selectView() const { return m_selectView; }
    UIView* draftTapView() const { return m_draftTapView; }
    CircleWeiboViewController* contentVC() const { return m_contentVC; }
    UIControl* backTapView() const { return m_backTapView; }
    UIImageView* tipImageView() const { return m_tipImageView; }
    UITableView* selectTableView() const { return m_selectTableView; }
    const QStringList& weiboKindsArr() const { return m_weiboKindsArr; }
    bool bMyFriendTopic() const { return m_bMyFriendTopic; }
    UIView* signCellView() const { return m_signCellView; }
    bool isSelectViewOpen() const;

private:
    void creatDraftTapView();
    void creatSignCellView();
    void creatContentView();
    void creatBackTapView();
    void creatSelectView();
    void createTopView();
    void createFlowerButton();
    void refreshContentView();
    void push(UIViewController* screen);
    static void recordEvent(const QString& name);
    static qint64 unreadCount();

    UILabel* m_titleNameLable = nullptr;   // subview of the view
    UIImageView* m_selectTipView = nullptr; // subview of the view
    BadgeView* m_ivMsgHint = nullptr;      // subview of the message-box button
    UIButton* m_flowerButton = nullptr;    // subview of the navigation header
    UIView* m_selectView = nullptr;        // subview of the view
    UIView* m_draftTapView = nullptr;      // subview of the sign view
    CircleWeiboViewController* m_contentVC = nullptr; // child screen
    UIControl* m_backTapView = nullptr;    // subview of the view
    QPointer<UIImageView> m_tipImageView;  // subview of the tab bar while shown
    UITableView* m_selectTableView = nullptr; // subview of the drop-down
    QStringList m_weiboKindsArr;
    bool m_bMyFriendTopic = false;
    UIView* m_signCellView = nullptr;      // the timeline's table header
    platform::ObserverToken m_countObservation;
    platform::ObserverToken m_draftsObservation;
};
