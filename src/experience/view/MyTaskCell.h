#pragma once

#include "experience/model/MyTaskInfo.h"

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "platform/Timer.h"

#include <QtGlobal>

#include <chrono>

class TaskBallProgressView;
class UIImageView;
class UILabel;

// The me tab's task row: its title, the server's one-line summary of the user's tasks and
// today's progress in per cent as a number in a water ball on a time line. Drawn with the
// progress it showed last, the ball rises from there to the new progress and the number
// counts along in whole steps over about a second (red below half, green from half); at 100
// the ball shows the finished picture and no number. Main thread.
class MyTaskCell : public ZqBaseTableViewCell {
public:
    static constexpr qreal kHeight = 56;
    static constexpr std::chrono::milliseconds kCountDuration{1000};

    MyTaskCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void initSubViews() override;

    // Fills the row from the record (none: an empty summary and progress 0) and starts the rise
    // from `currentProcess`, the progress shown last.
    void setCellInfo(const MyTaskInfo* info, double currentProcess);
    void startAnimation(double newProcess, double currentProcess);
    void startLabelAnimation(double newProcess, double current);
    void stopCurrentAnimation();
    void onValueLabelUpdateTimer();
    void updateProgressLabel();

    // All owned by the content view (the label by the ball).
    UILabel* titleLabel() const { return m_titleLabel; }
    UILabel* rewardLabel() const { return m_rewardLabel; }
    UIImageView* arrowImageView() const { return m_arrowImageView; }
    UIImageView* lineImageView() const { return m_lineImageView; }
    TaskBallProgressView* ballProgressView() const { return m_ballProgressView; }
    UILabel* progressLabel() const { return m_progressLabel; }
    bool isCounting() const { return m_valueLabelUpdateTimer.isActive(); }
    qint64 diffrent() const { return m_diffrent; }
    qint64 currentProgress() const { return m_currentProgress; }
    qint64 newProgress() const { return m_newProgress; }

private:
    // The number over the ball in the colour of the ball's state, hidden over a full ball.
    void colourProgressLabel(quint64 state);

    UILabel* m_titleLabel = nullptr;
    UILabel* m_rewardLabel = nullptr;
    UIImageView* m_arrowImageView = nullptr;
    UIImageView* m_lineImageView = nullptr;
    TaskBallProgressView* m_ballProgressView = nullptr;
    UILabel* m_progressLabel = nullptr;
    // Steps left, with the sign of the direction, of `m_steps` in all.
    qint64 m_diffrent = 0;
    qint64 m_steps = 0;
    qint64 m_currentProgress = 0;
    qint64 m_newProgress = 0;
    std::chrono::milliseconds m_countStart{0};
    platform::Timer m_valueLabelUpdateTimer; // last: stopped before the rest goes
};
