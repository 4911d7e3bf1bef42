#pragma once

#include "weibo/handler/BaseWeiboCellHandler.h"
#include "weibo/model/WeiboCounts.h"
#include "weibo/net/TopicDetailCache.h"
#include "weibo/service/WeiboSourceInterface.h"
#include "weibo/view/WeiboDeatilCommentCell.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/pull_refresh/RefreshFooterView.h"
#include "ui_framework/pull_refresh/YbQXRefreshTableHeaderView.h"

#include "platform/NotificationCenter.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIAlertView.h"
#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>
#include <QSet>

#include <array>

class WeiboBottomView;
class WeiboSectionHeaderView;

// The page of one microblog: the topic's card on top (drawn by the card handlers at the detail
// location) and under it the topic's forwards, comments (at first) or praisers, switched by the
// list's header and paged 20 at a time, with the forward, comment and praise bar at the bottom.
//
// The page works on its own detail cache: pushed when the page is made, with the page's own copy
// of the topic, and dropped when it goes. The data source puts every answer for this topic into
// the top-most cache showing it, so a second page of another topic above this one never changes
// these rows. Lists and counts follow "ReloadWeibo". List and count requests end with the page;
// a praise or a deletion runs on and finds the page gone. Main thread.
class WeiboDetailViewController : public ZqBaseViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate,
                                  public WeiboDetailCommentCellDelegate,
                                  public YbQXRefreshTableHeaderViewDelegate,
                                  public RefreshFooterViewDelegate,
                                  public UIActionSheetDelegate,
                                  public UIAlertViewDelegate {
public:
    // The lists under the topic, by the header's tab numbers.
    enum ListKind : int { Forwards = 0, Comments = 1, Praisers = 2 };
    static constexpr int kPageSize = 20;
    static constexpr double kSectionHeaderHeight = 49;
    static constexpr double kBottomBarHeight = 44;
    // A drag pages on when it ends more than this many points past the end.
    static constexpr double kPullPastEnd = 15;

    // The menus and alerts, told apart by their tags.
    enum Tag : int {
        OwnCommentSheet = 101,
        CommentSheet = 102,
        ForwardSheet = 103,
        ReportSheet = 104,
        TopicCopySheet = 105,
        DeleteCommentAlert = 113,
        DeleteTopicAlert = 114,
    };
    // The editor's states the page opens.
    static constexpr qint64 kEditorForward = 1;
    static constexpr qint64 kEditorComment = 2;
    static constexpr qint64 kEditorReply = 3;
    // The deployment setting (Settings.plist) with the system version the menus follow: up to
    // 7.0 a menu shows its destructive style on the button at index 2. 8.0 when absent.
    static inline const QString kSystemVersionSetting = QStringLiteral("WeiboMenuSystemVersion");

    // The page of the topic; the second form also scrolls to the first comment once the first
    // page of comments is in.
    static WeiboDetailViewController* initWithWeiboTopic(const YbQXEntpWeiboV2TopicPtr& topic);
    static WeiboDetailViewController* initWithWeiboTopicThenRolltoComment(const YbQXEntpWeiboV2TopicPtr& topic);
    // Makes every card, quoted root and comment button open this page (WeiboScreens).
    static void installMaker();

    explicit WeiboDetailViewController(const YbQXEntpWeiboV2TopicPtr& topic);
    ~WeiboDetailViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // Building (WeiboDetailViewController.cpp).
    void reloadAllViews();
    void creatWeiboCellHeadler();
    void refreshFooterView(qint32 state);
    // Cancels the list and count requests and stops observing; praises and deletions run on.
    void willDismissModalViewController();
    void removeObserver();
    // Pops the page, once.
    void onClose();

    // Loads (WeiboDetailViewController_Lists.cpp).
    void ntrqGetWeiboDetail(const YbQXEntpWeiboV2TopicPtr& topic, bool bRefresh);
    void ntrqCommentsOp(bool fromFirstPage);
    void ntrqForwardsOp(bool fromFirstPage);
    void ntrqPraiseListOp(bool fromFirstPage);
    void ntrqGlancesCountOp();
    void triggerNetwork(const TopicDetailCachePtr& cache);
    void didChangeForwardCategoryAction();
    void didChangeCommentCategoryAction();
    void didChangePraiseCategoryAction();
    double calculateCellHeight(const NSIndexPath& indexPath);
    void handleNotify(const platform::Notification& notification);

    // Actions (WeiboDetailViewController_Actions.cpp).
    void didclickPraiseButton();
    void didclickForwardButton();
    void didclickCommentButton();
    void ntrqPraiseOp(bool isAdd);
    void showWeiboPraiseTipView(qint64 praises);
    void rightHeaderButtonClick(UIButton* button) override;
    void onDelete();
    void ntrqTopicDelOp();
    void ntrqCommentDel(const YbQXEntpWeiboV2ReplyPtr& reply);
    void ntrqErrorOp(const QString& errorText);
    bool checkErrorMsg(const QString& errorText);
    void onReport();
    void didClickToHomePageUserInfo(const YbQXEntpWeiboV2UserPtr& user);
    void didClickReply(const YbQXEntpWeiboV2ReplyPtr& reply);
    void didNotLinkAreaClick(UIView* sender);
    void showMaskView(const QString& text);
    void hideMaskView();
    // The text without its angle-bracket tags: a mention's markup leaves "@name".
    static QString stringByStrippingHTML(const QString& text);
    YbQXEntpWeiboV2TopicPtr getForwardWeiboTopicById(qint64 tid) const;
    YbQXEntpWeiboV2ReplyPtr getCommentWeiboTopicById(qint64 rid) const;

    // Table.
    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForHeaderInSection(UITableView* tableView, int section) override;
    UIView* viewForHeaderInSection(UITableView* tableView, int section) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView* scrollView) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;

    // The rows' rich text.
    void topicButtonDidClick(WeiboDeatilCommentCell* cell, const std::shared_ptr<STTopicElement>& element) override;
    void atFriendButtonDidClick(WeiboDeatilCommentCell* cell, const std::shared_ptr<STAtFriendElement>& element) override;
    void linkButtonDidClick(WeiboDeatilCommentCell* cell, const std::shared_ptr<STLinkElement>& element) override;

    // Pull header and footer.
    void zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView* header) override;
    bool zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView* header) override;
    QDateTime zqRefreshTableHeaderDataSourceLastUpdated(YbQXRefreshTableHeaderView* header) override;
    void loadMoreData(RefreshFooterView*) override {}
    void loadDefaultData(RefreshFooterView*) override {}

    // Menus and alerts.
    void clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex) override;
    void clickedButtonAtIndex(UIAlertView* alert, int buttonIndex) override;

    const YbQXEntpWeiboV2TopicPtr& weiboTopic() const { return m_weiboTopic; }
    const TopicDetailCachePtr& detailCache() const { return m_detailCache; }
    qint32 currentSelectType() const { return m_currentSelectType; }
    bool needScrollToShowComments() const { return m_needScrollToShowComments; }
    bool haveLoaded(ListKind kind) const { return m_lists[kind].haveLoaded; }
    // Whether the kind's page request is on its way.
    bool isListLoading(ListKind kind) const;
    const WeiboSourceInterface::OperationPtr& ntrqGlancesCount() const { return m_ntrqGlancesCount; }
    const QSet<quint64>& praiseArray() const { return m_praiseArray; }
    const BaseWeiboCellHandlerPtr& cellHandler() const { return m_cellHandler; }
    UITableView* mainTableView() const { return m_mainTableView; }
    WeiboBottomView* bottomButtonsView() const { return m_bottomButtonsView; }
    WeiboSectionHeaderView* weiboSectionHeaderView() const { return m_weiboSectionHeaderView; }
    RefreshFooterView* footerView() const { return m_refreshFooterView; }
    YbQXRefreshTableHeaderView* refreshHeaderView() const { return m_refreshHeaderView; }
    HUDPanelView* maskViewLoad() const { return m_maskViewLoad; }
    const NSIndexPath& selectIndexPath() const { return m_selectIndexPath; }

private:
    struct ListState {
        WeiboSourceInterface::OperationPtr request;
        bool haveLoaded = false;
    };

    // The lists: the entries loaded and the topic's total of the kind.
    qsizetype loadedCount(ListKind kind) const;
    qint64 totalOf(ListKind kind) const;
    void setTotalOf(ListKind kind, qint64 total);
    qint64 lastSortId(ListKind kind) const;
    void clearList(ListKind kind);
    void loadList(ListKind kind, bool fromFirstPage);
    void listAnswered(ListKind kind, const QString& errorText, bool success, const QVariant& result);
    void scrollToCommentsIfAsked();
    void switchList(ListKind kind);
    void reloadListSection(UITableViewRowAnimation animation = UITableViewRowAnimation::Automatic);
    void cancelListRequests();
    void popDetailCache();

    UITableViewCell* listCell(UITableView* tableView, const NSIndexPath& indexPath);
    UITableViewCell* commentOrForwardCell(UITableView* tableView, const YbQXEntpWeiboV2ReplyPtr& reply,
                                          const YbQXEntpWeiboV2TopicPtr& forward, bool isLast);
    // The entry of the comment or forward row now at the path; none for another row or an entry
    // no longer listed.
    WeiboDeatilCommentCell* entryRowAt(const NSIndexPath& indexPath);
    YbQXEntpWeiboV2ReplyPtr commentAt(const NSIndexPath& indexPath);
    YbQXEntpWeiboV2TopicPtr forwardAt(const NSIndexPath& indexPath);
    bool isOwnTopic() const;
    void showMenu(int tag, const QString& firstTitle, bool withDelete);
    void showDeleteAlert(int tag, const QString& titleKey, const QString& messageKey);
    // A deletion's answer: the overlay hidden, then the step on success or the error display;
    // nothing once the page is gone.
    WeiboSourceInterface::OperationBlock deletionAnswer(void (WeiboDetailViewController::*succeeded)());
    void topicDeleted();
    void commentDeleted();
    void copyText(const QString& originalContent);
    void pushEditor(qint64 state, const YbQXEntpWeiboV2TopicPtr& root, const YbQXEntpWeiboV2ReplyPtr& reply);
    void push(UIViewController* screen);
    // The view a toast stays on after the page closes: the navigation's, else the presenting
    // screen's.
    UIView* viewOutlivingPage() const;

    BaseWeiboCellHandlerPtr m_cellHandler;
    YbQXEntpWeiboV2TopicPtr m_weiboTopic;
    TopicDetailCachePtr m_detailCache;
    std::array<ListState, 3> m_lists;
    WeiboSourceInterface::OperationPtr m_ntrqPraise;
    WeiboSourceInterface::OperationPtr m_ntrqTopicDel;
    WeiboSourceInterface::OperationPtr m_ntrqCommentDel;
    WeiboSourceInterface::OperationPtr m_ntrqGlancesCount;
    qint32 m_currentSelectType = Comments;
    bool m_needScrollToShowComments = false;
    bool m_closing = false;
    NSIndexPath m_selectIndexPath;
    double m_oldContentOffset = 0;
    QSet<quint64> m_praiseArray;
    platform::ObserverToken m_reloadObservation;
    std::unique_ptr<WeiboDeatilCommentCell> m_measuringRow; // off screen, 320 wide

    QPointer<UITableView> m_mainTableView;                    // owned by the view
    QPointer<YbQXRefreshTableHeaderView> m_refreshHeaderView; // owned by the table
    QPointer<RefreshFooterView> m_refreshFooterView;          // the table's footer
    QPointer<WeiboBottomView> m_bottomButtonsView;            // owned by the view
    QPointer<WeiboSectionHeaderView> m_weiboSectionHeaderView; // owned by the table
    QPointer<HUDPanelView> m_maskViewLoad;                    // owned by the view while shown
};
