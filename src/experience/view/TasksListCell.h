#pragma once

#include "experience/model/TaskInfo.h"

#include "ui_framework/view/ZqBaseTableViewCell.h"

class UIImageView;
class UILabel;

// A compact one-line task: a coloured stripe and an icon for the kind of task (an ordinary one,
// a to-do), its name, its expiry date, its description and, for a task that is done, the badge
// "已签到". Main thread.
class TasksListCell : public ZqBaseTableViewCell {
public:
    static constexpr qreal kHeight = 42;

    TasksListCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void initSubViews() override;
    // Removes both pictures, hides the badge and empties the three texts.
    void clearSubViewsContents() override;
    void setCellInfo(const TaskInfo& task);

    // All owned by the content view.
    UIImageView* tagImageView() const { return m_tagImageView; }
    UIImageView* timingImageView() const { return m_timingImageView; }
    UILabel* titleLabel() const { return m_titleLabel; }
    UILabel* timeLabel() const { return m_timeLabel; }
    UILabel* descriptionLabel() const { return m_descriptionLabel; }
    UILabel* statusLabel() const { return m_statusLabel; }

private:
    UIImageView* m_tagImageView = nullptr;
    UIImageView* m_timingImageView = nullptr;
    UILabel* m_titleLabel = nullptr;
    UILabel* m_timeLabel = nullptr;
    UILabel* m_descriptionLabel = nullptr;
    UILabel* m_statusLabel = nullptr;
};
