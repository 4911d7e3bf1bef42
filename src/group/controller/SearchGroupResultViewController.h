#pragma once

#include "find_friend/view/AddFriendBaseTableViewCell.h"
#include "group/core/GroupInfo.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "foundation/event/NotificationObservers.h"
#include "platform/Clock.h"

#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <atomic>
#include <memory>

class HUDPanelView;
class UIActionSheet;

// The groups a find-group search found, a page at a time (pull up for the next), each offering
// to apply for joining (directly, or through the request screen when the group checks each
// request) or to look at the group's information. The join answer arrives as event 2605.
// Main thread.
class SearchGroupResultViewController : public ZqBaseViewController,
                                        public UITableViewDataSource,
                                        public UITableViewDelegate,
                                        public AddFriendBaseTableViewCellDelegate {
public:
    static constexpr qreal kRowHeight = 70;
    static constexpr std::chrono::seconds kJoinTimeout{60};
    static constexpr double kMessageSeconds = 1.5;

    SearchGroupResultViewController() = default;
    ~SearchGroupResultViewController() override;

    // Set by the opener before the screen shows.
    const QList<GroupInfoPtr>& arrResult() const { return m_arrResult; }
    void setArrResult(const QList<GroupInfoPtr>& groups) { m_arrResult = groups; }
    qint32 dwGid() const { return m_dwGid; }
    void setDwGid(qint32 gid) { m_dwGid = gid; }
    const QString& strKeyWord() const { return m_strKeyWord; }
    void setStrKeyWord(const QString& keyword) { m_strKeyWord = keyword; }
    bool isMoreData() const { return m_isMoreData; }
    void setIsMoreData(bool more) { m_isMoreData = more; }

    UITableView* tableView() const { return m_tableView; }
    UIView* ivSearchEmpty() const { return m_ivSearchEmpty; }
    HUDPanelView* proHUD() const { return m_proHUD; }
    const QString& strGid() const { return m_strGid; }
    // The action sheet shown for the last chosen row, while it shows.
    UIActionSheet* actionSheet() const { return m_actionSheet; }

    void loadView() override;
    void initNavigationHeader() override;
    void initContentView() override;

    void loadMoreData();
    void setLoadMoreFlag(bool more);
    void joinGroup(const GroupInfoPtr& group);
    void lookOverGroupInfo(const GroupInfoPtr& group);
    void errorMsg();
    void showMsg(const QString& text, double autoHideDelay);
    // The answer of the text-input alert ("clickIndex", "strMsg"), which this screen never opens.
    void alertCallBack(const QVariantMap& answer);

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void userfaceDidClickWithIndexPath(const NSIndexPath& indexPath) override;

private:
    void handleNotify(const platform::Notification& notification);
    void onReceiveAddResultGroup(std::int64_t status, const QString& gid, const QString& message);
    void startJoinTimeout();
    void cancelJoinTimeout();

    QList<GroupInfoPtr> m_arrResult;
    qint32 m_dwGid = 0;
    QString m_strKeyWord;
    bool m_isMoreData = false;
    QPointer<UITableView> m_tableView;
    QPointer<UIView> m_ivSearchEmpty;
    QPointer<HUDPanelView> m_proHUD;
    QString m_strGid;
    QPointer<UIActionSheet> m_actionSheet;
    platform::Clock::TimerId m_joinTimeout = 0;
    NotificationObservers m_observers;
};
