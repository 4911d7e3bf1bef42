#pragma once

#include "experience/core/IntegralItem2.h"
#include "experience/model/MyRewardInfo.h"
#include "experience/view/TaskExpCell.h"

#include "foundation/foundation_framework/RequestResult.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UIAlertView.h"
#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class TaskExpHeaderView;
class UIButton;
struct RecevieScoreInfo;

class TaskGetViewControllerDelegate {
public:
    virtual ~TaskGetViewControllerDelegate() = default;
    // The card closed after at least one claim: reload the task list.
    virtual void getTaskListData() = 0;
};

// The task reward card, laid over the task home as a child screen: the user's avatar, level
// and progress through the level, today's gains, and a row per reward waiting to be claimed.
// A claim sinks its row below the rewards still waiting, counts the header up and, when the
// level rises, fills the bar, shows the new level with a turning star and offers the prize
// draw. Closing asks the delegate to reload its tasks when something was claimed, and takes the
// card away.
//
// The host sets the inputs before the view loads. Claims and the level reload after them run
// on the default global queue and come back on the main queue; several claims may run, each
// with its row. What outlives a closed card (the level notice) still happens; its views are
// updated only while it lives. Main thread.
class TaskGetViewController : public ZqBaseViewController,
                              public UITableViewDataSource,
                              public UITableViewDelegate,
                              public UIAlertViewDelegate,
                              public TaskExpCellDelegate {
public:
    static constexpr double kHeaderHeight = 125;
    static constexpr double kOneRowTableHeight = 70;
    static constexpr double kTableHeight = 135;

    TaskGetViewController();
    ~TaskGetViewController() override;

    // The action list (a QList<ActionItem>), the level (a UserLevelInfo), today's gains and the
    // text of a failed summary request.
    void setExpListResult(std::shared_ptr<RequestResult> result) { m_expListResult = std::move(result); }
    void setUserLevelResult(std::shared_ptr<RequestResult> result) { m_userLevelResult = std::move(result); }
    void setRewardInfo(std::shared_ptr<MyRewardInfo> info) { m_rewardInfo = std::move(info); }
    void setErrorString(std::optional<QString> text) { m_errorString = std::move(text); }
    TaskGetViewControllerDelegate* delegate() const { return m_delegate; }
    // Not owned: the task home, whose child this card is.
    void setDelegate(TaskGetViewControllerDelegate* delegate) { m_delegate = delegate; }

    void viewDidLoad() override;

    // TaskExpCellDelegate: claims the reward of a row.
    void getTaskExpWithTaskId(qint64 row) override;
    // Moves the claimed action at `row` below the actions still waiting after it.
    void reRageDataArray(qint64 row);
    void onclickClossButton();

    // UITableViewDataSource, UITableViewDelegate
    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    // UIAlertViewDelegate: "抽奖" (index 1) pushes the prize draw.
    void clickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

    QList<ActionItem> dataArray() const;
    std::int16_t curLevel() const { return m_curLevel; }
    double tableviewHeight() const { return m_tableviewHeight; }
    bool isGetExp() const { return m_isGetExp; }
    UIView* bgBaseView() const { return m_bgBaseView; }
    UIView* baseView() const { return m_baseView; }
    TaskExpHeaderView* headerView() const { return m_headerView; }
    UITableView* taskExpTableview() const { return m_taskExpTableview; }
    UIButton* clossButton() const { return m_clossButton; }
    UIAlertView* levelUpAlert() const { return m_levelUpAlert; }

protected:
    void initContentView() override;
    void initServiceData() override;

private:
    using Action = std::shared_ptr<ActionItem>;

    void createView();
    void createBgviewHeaderView();
    void createTableview();
    void getUserLeverInfo();
    void getTodayRewardInfo();
    void getUserScoreInfo();

    void claimAnswered(const Action& action, const std::shared_ptr<RequestResult>& result);
    // Reloads the level after a claim; the notice goes out even when the card has closed.
    static void getUserLeverInfoNew(QPointer<TaskGetViewController> card, const RecevieScoreInfo& claim);
    void levelReloaded(const std::shared_ptr<RequestResult>& result, const RecevieScoreInfo& claim);
    void showLevelUpAlert();
    TaskExpCell* visibleCellOf(const Action& action) const;
    static void showHint(const QString& text);

    std::shared_ptr<RequestResult> m_expListResult;
    std::shared_ptr<RequestResult> m_userLevelResult;
    std::shared_ptr<MyRewardInfo> m_rewardInfo;
    std::optional<QString> m_errorString;
    TaskGetViewControllerDelegate* m_delegate = nullptr; // not owned, outlives this (the parent)

    UIView* m_bgBaseView = nullptr;                  // owned by view()
    UIView* m_baseView = nullptr;                    // owned by the dimming layer
    TaskExpHeaderView* m_headerView = nullptr;       // owned by the card
    UITableView* m_taskExpTableview = nullptr;       // owned by the card
    UIButton* m_clossButton = nullptr;               // owned by view()
    QPointer<UIAlertView> m_levelUpAlert;            // owned by its window while shown

    // Shared so that an answer finds its action wherever the rows have moved meanwhile.
    std::optional<QList<Action>> m_dataArray;
    QList<Action> m_claiming; // the actions whose claim is running
    std::int16_t m_curLevel = 0;
    double m_tableviewHeight = kOneRowTableHeight;
    bool m_isGetExp = false;
};
