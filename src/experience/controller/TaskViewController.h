#pragma once

#include "experience/controller/TaskGetViewController.h"
#include "experience/model/MyRewardInfo.h"
#include "experience/model/TasksListInfo.h"
#include "experience/view/TaskCellHandler.h"
#include "experience/view/TaskEmptyCell.h"
#include "experience/view/TaskFootView.h"
#include "experience/view/TaskHomeTopView.h"

#include "foundation/foundation_framework/RequestResult.h"

#include "ui_framework/category/LightStatusBarWhileShown.h"
#include "ui_framework/controller/ZqBasePullRefreshTableViewController.h"

#include "uikit/UIImage.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class HUDPanelView;
class TaskSystemService;

// The task home: today's tasks under a header with the day's progress and the user's level, a
// floating button with the rewards still to claim, and the reward and show-off cards laid over
// it as child screens. Every appearance pulls the list again; the first list shown is drawn at
// once, later ones animate the header. The status bar draws light over the black strip under it
// while the screen shows.
//
// The creator gives it its cell-handler chain (TaskHomeScreen::cellHandlerChain: the empty-list
// row first, then the task rows) before pushing it; TaskHomeMaker does both for the me tab. The
// claim button loads the level, today's reward and the action list together on the default
// global queue and opens the reward card once all three are in; what answers after the screen
// closed is dropped. Main thread.
class TaskViewController : public ZqBasePullRefreshTableViewController,
                           public TaskHomeTopViewDelegate,
                           public TaskFootViewDelegate,
                           public TaskGetViewControllerDelegate,
                           public TaskEmptyCellDelegate {
public:
    static constexpr double kTableOverlap = 4;
    static inline const QString kNoRewardText = QStringLiteral("无待领取奖励！");

    TaskViewController();
    ~TaskViewController() override;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Loads today's task list; the pull-down and every appearance come here.
    void loadData() override;
    // TaskGetViewControllerDelegate: pulls the list again, as a finger would.
    void getTaskListData() override;
    // TaskEmptyCellDelegate: the reload button of the empty-list row.
    void onclickeRefleshButton() override;
    // TaskFootViewDelegate: the claim flow.
    void jumpToExpGetPage() override;
    // TaskHomeTopViewDelegate
    void showFlauntView() override;
    void goBacktoPreViewController(UIButton* button) override;

    // The screen as it is drawn now (overlays included), cut to `rect` in points, at the
    // screen's scale.
    UIImage getImagewithRect(const QRectF& rect);
    void showProgressHUDWithMessage(const QString& message);
    // Removes the floating sign-in button when the first "SIGNIN" task of the record is done.
    static void checkSignInWithInfo(const TasksListInfo& info);

    // UITableViewDataSource, UITableViewDelegate: the rows are the chain's, with the tasks.
    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    const std::optional<TaskInfoList>& taskArray() const { return m_taskArray; }
    const std::shared_ptr<TasksListInfo>& taskListInfo() const { return m_taskListInfo; }
    bool isFirstIn() const { return m_isFirstIn; }
    TaskHomeTopView* topView() const { return m_topView; }
    TaskFootView* footView() const { return m_footView; }
    HUDPanelView* progressHUD() const { return m_progressHUD; }
    // The time lines added to the pull area (one after the first list).
    int timeLineCount() const;

protected:
    void initContentView() override;
    void initServiceData() override;

private:
    struct ClaimResults;

    void taskListArrived(const std::shared_ptr<TasksListInfo>& info);
    void taskListFailed(const QString& message);
    void addTimeLineToPullArea();
    void claimJobsDone(const ClaimResults& results);
    void openRewardCard();
    void hideProgressHUD();
    void coverWithChild(UIViewController* child);
    QVariant tasksAsData() const;

    TaskHomeTopView* m_topView = nullptr;    // owned by view()
    TaskFootView* m_footView = nullptr;      // owned by view()
    QPointer<HUDPanelView> m_progressHUD;    // owned by view(), made on first use
    std::shared_ptr<TaskSystemService> m_service;

    std::optional<TaskInfoList> m_taskArray;
    std::shared_ptr<TasksListInfo> m_taskListInfo;
    std::shared_ptr<RequestResult> m_userLevelResult;
    std::shared_ptr<RequestResult> m_expListResult;
    std::shared_ptr<MyRewardInfo> m_rewardInfo;
    std::optional<QString> m_errorString;
    bool m_isFirstIn = false;
    LightStatusBarWhileShown m_statusBar;
};
