#pragma once

#include "uikit/UITableViewCell.h"

class UIButton;
class UIImageView;
class UILabel;

// One way of earning points in the lists of the sign-in and more-points screens: the title,
// an optional condition between two dividers, the reward or a status mark on the right, and an
// arrow for the rows that open something. The screens configure it (HqMoreScoreItems); every
// part but the title and the dashed bottom line starts hidden and goes hidden again on reuse.
// Main thread.
class HqMoreScoreCell : public UITableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("MoreScoreCell");
    static constexpr qreal kRowHeight = 44;
    static constexpr qreal kContentWidth = 300;
    static inline const QRectF kTitleFrame{10, 2, 110, 40};
    static inline const QRectF kScoreFrame{180, 2, 105, 40};
    // Where the score label goes back to on reuse.
    static inline const QRectF kReusedScoreFrame{170, 2, 115, 40};

    HqMoreScoreCell();

    // All owned by the content view.
    UILabel* mLabTitle() const { return m_labTitle; }
    UILabel* mLabCondition() const { return m_labCondition; }
    UILabel* mLabScore() const { return m_labScore; }
    UIButton* mBtnHistory() const { return m_btnHistory; }
    UIImageView* mImvFinish() const { return m_imvFinish; }
    UIImageView* mImvArrow() const { return m_imvArrow; }
    UIButton* mBtnGetScore() const { return m_btnGetScore; }
    UIImageView* mImvLineV1() const { return m_imvLineV1; }
    UIImageView* mImvLineV2() const { return m_imvLineV2; }

    void prepareForReuse() override;

private:
    UIButton* makeButton(const QRectF& frame, const QString& titleKey);
    UIImageView* makeDivider(qreal x);

    UILabel* m_labTitle;
    UILabel* m_labCondition;
    UILabel* m_labScore;
    UIButton* m_btnHistory;
    UIImageView* m_imvFinish;
    UIImageView* m_imvArrow;
    UIButton* m_btnGetScore;
    UIImageView* m_imvLineV1;
    UIImageView* m_imvLineV2;
};
