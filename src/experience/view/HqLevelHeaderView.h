#pragma once

#include "uikit/UIView.h"

#include <QString>

class UIImageView;
class UILabel;
class ZqMeterView;
struct UserLevelInfo;

// The current user's level at the top of the earn-points and more-points screens: the avatar in
// its frame, "LV." with the level number, and the bar of the points reached within the level
// with that number written over it. The bar and its number follow the level number's width.
// Main thread.
class HqLevelHeaderView : public UIView {
public:
    static constexpr qreal kHeight = 92;
    // The bar's place right of the level number, and its number's place on it.
    static constexpr qreal kMeterGap = 10;
    static constexpr qreal kGradeInset = 5;

    explicit HqLevelHeaderView(qreal width);

    // All owned by this view.
    UIImageView* avatarView() const { return m_avatarView; }
    UILabel* mLabGradePoint() const { return m_labGradePoint; }
    ZqMeterView* mMeterViewGrade() const { return m_meterViewGrade; }
    UILabel* mLabGrade() const { return m_labGrade; }

    // Shows the level number (the label fitted to it), the points within the level and the bar
    // filled to `progress`, without animation.
    void showLevel(const QString& level, const QString& grade, double progress);

    // The share of its level the user has reached, (total − minimum) / (maximum − minimum) held
    // to [0, 1]; 0 for a level without span (the top level ends where it starts).
    static double progressOfLevel(const UserLevelInfo& info);
    // The points reached within the level, total − minimum, as a signed decimal.
    static QString gradeOfLevel(const UserLevelInfo& info);
    // The level number as a decimal.
    static QString levelOf(const UserLevelInfo& info);

private:
    UIImageView* m_avatarView = nullptr;
    UILabel* m_labGradePoint = nullptr;
    ZqMeterView* m_meterViewGrade = nullptr;
    UILabel* m_labGrade = nullptr;
};
