#pragma once

#include "experience/core/IntegralItem2.h"
#include "experience/view/TaskBaseCell.h"

#include <QString>
#include <QtGlobal>

class UIActivityIndicatorView;
class UIButton;

class TaskExpCellDelegate {
public:
    virtual ~TaskExpCellDelegate() = default;
    // The claim button of a waiting reward was tapped: claim the reward of that row.
    virtual void getTaskExpWithTaskId(qint64 row) = 0;
};

// A row of the task reward card (70 points high): the way the points were earned, the points
// ("+n"; the money stays hidden, as on every task row) and a claim button, pressed-looking once
// the reward is received, with a spinner over it while a claim runs. Main thread.
class TaskExpCell : public TaskBaseCell {
public:
    static constexpr double kHeight = 70;
    static inline const QString kReuseIdentifier = QStringLiteral("taskExpCell");
    static inline const QString kAlreadyReceivedText = QStringLiteral("您已领取该奖励,不能重复领取");

    TaskExpCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void initSubViews() override;
    void clearSubViewsContents() override;
    void layoutSubviews() override;

    // Shows an action as the row at `row`.
    void drawTaskExpCellWithTaskInfo(const ActionItem& item, qint64 row);
    void showGetActivityView();
    void hideGetActivityView();

    TaskExpCellDelegate* delegate() const { return m_delegate; }
    void setDelegate(TaskExpCellDelegate* delegate) { m_delegate = delegate; }
    UIButton* getExpButton() const { return m_getExpButton; }
    UIActivityIndicatorView* getExpActivityView() const { return m_getExpActivityView; }
    const ActionItem& item() const { return m_item; }
    qint64 row() const { return m_row; }

private:
    void onclickGetExpButton();

    TaskExpCellDelegate* m_delegate = nullptr; // not owned: the reward card, which owns the table
    UIButton* m_getExpButton = nullptr;                     // owned by the content view
    UIActivityIndicatorView* m_getExpActivityView = nullptr; // owned by the button
    ActionItem m_item;
    qint64 m_row = 0;
};
