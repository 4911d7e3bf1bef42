#pragma once

#include "experience/model/TasksListInfo.h"
#include "experience/view/detail/LevelUpBarStep.h"

#include "ui_framework/view/ZqBaseView.h"

#include <QFont>
#include <QString>
#include <QtGlobal>

#include <memory>

class UIButton;
class UIImageView;
class UILabel;
class ZqCircleProgressView;
class ZqHorizontalProgressView;

class TaskHomeTopViewDelegate {
public:
    virtual ~TaskHomeTopViewDelegate() = default;
    // The back button was tapped.
    virtual void goBacktoPreViewController(UIButton* button) = 0;
    // The show-off button was tapped.
    virtual void showFlauntView() = 0;
};

// The header of the task home (laid out for the screen's width and 280 points): today's task
// progress counted in a ring, the level on a star beside the experience bar, the server's two
// hint lines, and the back and show-off buttons. The background goes red, green and yellow as
// today's progress passes 50 and 100 per cent, and only ever forward while the header lives.
// A record with a higher level than the one shown fills the bar, starts it again at the new
// level and turns the star, once per level-up. Main thread.
class TaskHomeTopView : public ZqBaseView {
public:
    static constexpr double kHeight = 280;
    static inline const QString kNoTaskBackground = QStringLiteral("task_bg_no_task.png");
    static inline const QString kRedBackground = QStringLiteral("task_bg_red.png");
    static inline const QString kGreenBackground = QStringLiteral("task_bg_green.png");
    static inline const QString kYellowBackground = QStringLiteral("task_bg_yellow.png");
    // Seconds of each half of a background's cross-fade (out to 0.3, back to 1).
    static constexpr double kFadeSeconds = 0.3;

    explicit TaskHomeTopView(const QRectF& frame);
    ~TaskHomeTopView() override;

    void initSubViews() override;

    // Shows a task-list record: the host passes false for its first record, true later.
    void setupInfo(const std::shared_ptr<TasksListInfo>& info, bool animated);
    // Today's progress in per cent (0 to 100), counted in the ring.
    void setupTodayCurrentProgress(double progress);
    void setupDegree(quint64 level);
    // The bar's value of its maximum; both go into the stored record.
    void setupMax(quint64 maximum, quint64 current, bool animated);
    // A level-up: the bar fills, then starts again at the new level.
    void setupDegree(quint64 level, quint64 maximum, quint64 current);
    void setupRangeTip(const QString& rangeTip, const QString& rewardTip);

    TaskHomeTopViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(TaskHomeTopViewDelegate* delegate) { m_delegate = delegate; }

    const std::shared_ptr<TasksListInfo>& info() const { return m_info; }
    double currentDegreeProgress() const { return m_currentDegreeProgress; }
    // The picture the background shows, or is fading to.
    const QString& backgroundImageName() const { return m_backgroundName; }
    UIImageView* backView() const { return m_backView; }
    UIButton* backButton() const { return m_backButton; }
    UIButton* flauntButton() const { return m_flauntButton; }
    ZqCircleProgressView* progressView() const { return m_progressView; }
    UILabel* todayProgressLabel() const { return m_todayProgressLabel; }
    UILabel* percentLabel() const { return m_percentLabel; }
    UIImageView* degreeBgImage() const { return m_degreeBgImage; }
    UILabel* degreeLabel() const { return m_degreeLabel; }
    ZqHorizontalProgressView* degreeMeterView() const { return m_degreeMeterView; }
    UILabel* rangeTipLabel() const { return m_rangeTipLabel; }
    UILabel* rewardTipLabel() const { return m_rewardTipLabel; }

    // The width of a text in a font at a line height, unlimited across.
    static double getLabelWidthWithText(const QString& text, double height, const QFont& font);

private:
    void drawInView();
    void initCircleProgressView();
    void initContentView();
    static void addShadowToView(UIView* view);
    void onBack();
    void onShowFlauntView();

    // The ring reached a whole number on its way.
    void progressChanged(quint64 value);
    void placeTodayNumber();
    void showBackground(const QString& name);
    void crossFadeBackground(const QString& name);

    TaskHomeTopViewDelegate* m_delegate = nullptr; // not owned: the task home, which owns this view
    // All owned by this view (the labels inside the ring and the star by those).
    UIImageView* m_backView = nullptr;
    UIButton* m_backButton = nullptr;
    UIButton* m_flauntButton = nullptr;
    ZqCircleProgressView* m_progressView = nullptr;
    UILabel* m_todayProgressLabel = nullptr;
    UILabel* m_percentLabel = nullptr;
    UIImageView* m_degreeBgImage = nullptr;
    UILabel* m_degreeLabel = nullptr;
    ZqHorizontalProgressView* m_degreeMeterView = nullptr;
    UILabel* m_rangeTipLabel = nullptr;
    UILabel* m_rewardTipLabel = nullptr;

    double m_currentDegreeProgress = 0;
    QString m_backgroundName;
    std::shared_ptr<TasksListInfo> m_info;
    std::unique_ptr<LevelUpBarStep> m_levelUp; // after the bar and the star it drives
};
