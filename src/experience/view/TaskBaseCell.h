#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

class UIImageView;
class UILabel;

// The common part of the task rows and the reward screen's rows: the title, the experience and
// goal (money, hidden) labels with their icons, and the separator line. White; it stretches with its row.
class TaskBaseCell : public ZqBaseTableViewCell {
public:
    TaskBaseCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void initSubViews() override;

    UILabel* taskNameLable() const { return m_taskNameLable; }
    UILabel* taskExpLabel() const { return m_taskExpLabel; }
    UILabel* taskGoalLabel() const { return m_taskGoalLabel; }
    UIImageView* taskExpImageView() const { return m_taskExpImageView; }
    UIImageView* taskGoalImageView() const { return m_taskGoalImageView; }
    UIImageView* seporatorLineImageView() const { return m_seporatorLineImageView; }

private:
    // All owned by the content view.
    UILabel* m_taskNameLable = nullptr;
    UILabel* m_taskExpLabel = nullptr;
    UILabel* m_taskGoalLabel = nullptr;
    UIImageView* m_taskExpImageView = nullptr;
    UIImageView* m_taskGoalImageView = nullptr;
    UIImageView* m_seporatorLineImageView = nullptr;
};
