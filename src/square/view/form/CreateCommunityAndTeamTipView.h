#pragma once

#include "uikit/UIView.h"

class UIImageView;
class UILabel;

// The 38-point bar that carries a validation message under a form field. It starts hidden;
// its owner shows, hides, places and moves it. Main thread.
class CreateCommunityAndTeamTipView : public UIView {
public:
    static constexpr double kHeight = 38;

    explicit CreateCommunityAndTeamTipView(const QRectF& frame);

    // Sets the text only; the bar's visibility is left as it is.
    void drawTipViewWithMessage(const QString& message);

    UIImageView* backgroundImageView() const { return m_backgroundImageView; }
    UILabel* tipMessageLabel() const { return m_tipMessageLabel; }

private:
    UIImageView* m_backgroundImageView = nullptr; // owned as a subview
    UILabel* m_tipMessageLabel = nullptr;         // owned as a subview
};
