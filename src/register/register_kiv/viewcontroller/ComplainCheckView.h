#pragma once

#include "uikit/UIView.h"

class UIImageView;
class UILabel;

// One step of a review's progress: a 65-point picture over a bold 14-point title, grey until
// drawn as a success (orange) or a failure (red).
class StepView : public UIView {
public:
    StepView(const QRectF& frame, const QString& title);

    // A given title replaces the label's text; a null one keeps it.
    void drawStepViewWithSuccess(bool success, const QString& title = QString());

    UIImageView* checkImage() const { return m_checkImage; }
    UILabel* checkLabel() const { return m_checkLabel; }

private:
    UIImageView* m_checkImage; // owned as a subview
    UILabel* m_checkLabel;     // owned as a subview
};

// The three steps of a review (submitted, reviewed, verified) joined by two lines.
class ComplainCheckView : public UIView {
public:
    explicit ComplainCheckView(const QRectF& frame);

    // 1: the first step succeeded; 2: and the second succeeded or failed ("审核失败"); 3: the
    // second succeeded and the third succeeded or failed ("验证失败"). Any other index changes
    // nothing. The lines up to the step drawn turn green.
    void checkResultWithIndex(int index, bool isSuccess);

    StepView* subStepView() const { return m_subStepView; }
    StepView* appStepView() const { return m_appStepView; }
    StepView* verStepView() const { return m_verStepView; }
    UIImageView* lineLeft() const { return m_lineLeft; }
    UIImageView* lineRight() const { return m_lineRight; }

private:
    StepView* m_subStepView;  // owned as a subview
    StepView* m_appStepView;  // owned as a subview
    StepView* m_verStepView;  // owned as a subview
    UIImageView* m_lineLeft;  // owned as a subview
    UIImageView* m_lineRight; // owned as a subview
};
