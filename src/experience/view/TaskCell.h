#pragma once

#include "experience/model/TaskInfo.h"
#include "experience/view/TaskBaseCell.h"

#include "platform/Timer.h"

#include <QtGlobal>

#include <chrono>
#include <memory>

class TaskBallProgressView;

// One of today's tasks on the task home screen: a progress ball on a time line with the count
// "n/m" over it, the title, the experience reward, the participation or expiry text, and a
// corner tag for a new, special or multiplied task. An unfinished task counts its number up
// from the start value it is drawn with to its count in about a second, the ball filling
// alongside. Main thread.
class TaskCell : public TaskBaseCell {
public:
    static constexpr double kHeight = 80;
    static constexpr double kTagWidth = 48;
    static constexpr double kTagHeight = 46;

    TaskCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void initSubViews() override;
    void clearSubViewsContents() override;
    void layoutSubviews() override;

    // Draws a task; an unfinished one counts up from `currentN`.
    void drawTaskCellWithTaskInfo(const std::shared_ptr<TaskInfo>& info, qint64 currentN);
    void startAnimationWithN(double n, double m, double currentN);
    void startLabelAnimation(double n, double current);
    void onValueLabelUpdateTimer();
    void updateProgressLabel();
    void stopCurrentAnimation();

    const std::shared_ptr<TaskInfo>& info() const { return m_info; }
    UILabel* taskDescLable() const { return m_taskDescLable; }
    UILabel* progressLabel() const { return m_progressLabel; }
    UIImageView* taskTagImageView() const { return m_taskTagImageView; }
    UIImageView* besideUpLineImageView() const { return m_besideUpLineImageView; }
    UIImageView* besideDownLineImageView() const { return m_besideDownLineImageView; }
    TaskBallProgressView* ballProgressView() const { return m_ballProgressView; }
    bool isCounting() const { return m_valueLabelUpdateTimer.isActive(); }
    qint64 diffrent() const { return m_diffrent; }
    double currentProgress() const { return m_currentProgress; }
    double newProgress() const { return m_newProgress; }

private:
    // Shows the label in the colour of the ball's state, or hides it over a full ball.
    void colourProgressLabel(quint64 state);
    void showTag(const char* picture);

    // All owned by the content view (the label by the ball).
    UILabel* m_taskDescLable = nullptr;
    UIImageView* m_besideUpLineImageView = nullptr;
    UIImageView* m_besideDownLineImageView = nullptr;
    TaskBallProgressView* m_ballProgressView = nullptr;
    UILabel* m_progressLabel = nullptr;
    UIImageView* m_taskTagImageView = nullptr;

    std::shared_ptr<TaskInfo> m_info;
    // Ticks of a tenth still to go (the sign gives the direction), of `m_steps` in all.
    qint64 m_diffrent = 0;
    qint64 m_steps = 0;
    std::chrono::milliseconds m_countStart{0};
    double m_startProgress = 0;
    double m_currentProgress = 0;
    double m_newProgress = 0;
    double m_current_n = 0;
    double m_current_m = 0;
    platform::Timer m_valueLabelUpdateTimer; // last: stopped before the rest goes
};
