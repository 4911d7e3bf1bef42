#pragma once

#include "experience/core/IntegralItem2.h"

#include "foundation/foundation_framework/RequestResult.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UIAlertView.h"
#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QVariantMap>

#include <memory>

class HqLevelHeaderView;
class UIButton;
class UILabel;
class ZqMeterView;

// The ways the current user has earned points today, under the user's level: a reward that
// waits shows a claim button, a claimed one its received mark. A claim turns the row received,
// shows the server's message and reloads the level; a claim that raised the level offers the
// prize draw. The list loads as the screen is made, the level as its view loads; neither
// loads again on a later appearance. Every disappearance posts "Notification_Experience_Changed".
//
// Each request runs on the low-priority global queue and its result comes back on the main
// queue. The level notice ("ChangeSignInUserInfoByGetScore") is posted even when the screen
// has closed; its views are updated only while it lives. Several claims may run at once, each
// with its row. Main thread.
class HqGetScoreViewController : public ZqBaseViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate,
                                 public UIAlertViewDelegate {
public:
    static constexpr qreal kRowHeight = 44;
    // The table's top below the navigation header.
    static constexpr qreal kTableTop = 96;
    // A claim button's tag is its row plus this.
    static constexpr int kClaimTagBase = 100;

    HqGetScoreViewController();
    ~HqGetScoreViewController() override;

    const QList<ActionItem>& actionItemArray() const { return m_actionItemArray; }
    HqLevelHeaderView* levelHeader() const { return m_levelHeader; }
    UILabel* mLabGradePoint() const;
    ZqMeterView* mMeterViewGrade() const;
    UILabel* mLabGrade() const;
    UITableView* mTableView() const { return m_tableView; }
    UIAlertView* levelUpAlert() const { return m_levelUpAlert; }

    // The two loads: the ways to earn points, and the user's level.
    void getActionList();
    void getSignInUserInfo();
    // The claim button of a row.
    void getScore(UIButton* button);
    // Claims the action of the row with {"itemcode", "actionid"}.
    void getReceiveScore(const QVariantMap& parameters, int row);
    void onClose();

    // UITableViewDataSource, UITableViewDelegate
    int numberOfRowsInSection(UITableView*, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath&) override { return kRowHeight; }
    // UIAlertViewDelegate: "抽奖" (index 1) pushes the prize draw.
    void clickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

protected:
    void initData() override;
    void initNavigationHeader() override;
    void initContentView() override;
    void initServiceData() override;
    void viewDidDisappear(bool animated) override;
    void leftHeaderButtonClick(UIButton* button) override;

private:
    // The level load; its notice is posted even after the screen has gone.
    static void loadLevel(QPointer<HqGetScoreViewController> screen);
    void handleActionList(const std::shared_ptr<RequestResult>& result);
    void handleClaim(int row, const std::shared_ptr<RequestResult>& result);
    void enableClaimButton(int row);

    QList<ActionItem> m_actionItemArray;
    // Rows whose claim runs: their button stays off, also in a cell drawn again meanwhile.
    QSet<int> m_claimingRows;
    HqLevelHeaderView* m_levelHeader = nullptr; // owned by view()
    UITableView* m_tableView = nullptr;         // owned by view()
    QPointer<UIAlertView> m_levelUpAlert;       // owned by its window while shown
};
