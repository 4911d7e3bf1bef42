#pragma once

#include "experience/view/detail/LevelUpBarStep.h"

#include "ui_framework/view/ZqBaseView.h"

#include <QtGlobal>

#include <memory>

class CircleAvatarView;
class UIImageView;
class UILabel;
class ZqHorizontalProgressView;

// The top of the task reward card (125 points high): the user's avatar, the level on a star
// beside the bar of the points earned within the level, and the line of today's gains. A level
// change fills the bar, then starts it again at the new level and turns the star, once per
// change. Main thread.
class TaskExpHeaderView : public ZqBaseView {
public:
    static constexpr double kHeight = 125;

    explicit TaskExpHeaderView(const QRectF& frame);
    ~TaskExpHeaderView() override;

    void initSubViews() override;

    // The bar shows `progress` of `maximum`, counting when animated.
    void showProgressWithProgress(quint64 progress, quint64 maximum, bool animate);
    // A level change: the bar fills, then shows `progress` of `maximum` at `level`.
    void showProgressWithProgress(quint64 progress, quint64 maximum, quint64 level);
    // Adds a claim's points to today's total in the tip line; the money is not shown.
    void updateTipLabelWithExp(quint64 experience, quint64 money);

    CircleAvatarView* avatarView() const { return m_avatarView; }
    UIImageView* starImageView() const { return m_starImageView; }
    UILabel* starLabel() const { return m_starLabel; }
    ZqHorizontalProgressView* progressView() const { return m_progressView; }
    UILabel* tipLabel() const { return m_tipLabel; }
    UIImageView* lineView() const { return m_lineView; }
    qint64 currentExp() const { return m_currentExp; }
    qint64 currentTotalExp() const { return m_currentTotalExp; }

private:
    // All owned by this view (the level by the star).
    CircleAvatarView* m_avatarView = nullptr;
    UIImageView* m_starImageView = nullptr;
    UILabel* m_starLabel = nullptr;
    ZqHorizontalProgressView* m_progressView = nullptr;
    UILabel* m_tipLabel = nullptr;
    UIImageView* m_lineView = nullptr;

    qint64 m_currentExp = 0;
    qint64 m_currentTotalExp = 0;
    std::unique_ptr<LevelUpBarStep> m_levelUp; // after the bar and the star it drives
};
