#pragma once

#include "uikit/UIView.h"

class UIImageView;
class UILabel;

// The title band of the community and team forms: a grey band crossed by a line at half its
// height, with the title centred over the line. The forms make it 32 points high. Main thread.
class CreateCommunityAndTeamSeperatorLineView : public UIView {
public:
    CreateCommunityAndTeamSeperatorLineView(const QRectF& frame, const QString& title);

    UIImageView* lineView() const { return m_lineView; }
    UILabel* titleLabel() const { return m_titleLabel; }

private:
    UIImageView* m_lineView = nullptr; // owned as a subview
    UILabel* m_titleLabel = nullptr;   // owned as a subview
};
