#pragma once

#include "ui_framework/view/ZqBaseView.h"

#include <QtGlobal>

#include <functional>

class UIImageView;

// A round ball that fills with water to a task's fraction: red below half, green from half on,
// a finished picture when full. While the water rises (a point per step, about a second in all,
// on the shared clock) its two layers sway in opposite directions. The ball tells its owner the
// state it shows (kEmpty, kRed, kGreen, kFull) so the owner can colour or hide the number over
// it. Main thread.
class TaskBallProgressView : public ZqBaseView {
public:
    enum State : quint64 { kEmpty = 0, kRed = 1, kGreen = 2, kFull = 3 };
    using ProgressChangeLabelColor = std::function<void(quint64 state)>;

    explicit TaskBallProgressView(const QRectF& frame);

    void initSubViews() override;

    // Shows n of m at once (nothing for n = 0, whatever m).
    void setCurrentN(double n, double m);
    // Shows a fraction at once; the stored count and target stay.
    void setCurrProcess(double fraction);
    // Rises to n of m when the pair differs from the stored one; the same pair with n = 0 only
    // reports kEmpty; otherwise nothing.
    void startAnimationWithN(double n, double m);
    // Rises to the fraction when it differs from the present one; the same fraction 0 only
    // reports kEmpty. The water never sinks by a rise: a lower target ends at once.
    void startAnimation(double fraction);
    // The two alternating steps of a rise.
    void aninmiteLeft();
    void aninmiteRight();
    // Brings the swaying layers back to rest.
    void stopAnimation();
    // Chooses the pictures for the present level and reports the state (on the main queue,
    // after the work in hand).
    void changeImage();
    void setProgressChangeLabelColor(ProgressChangeLabelColor block) { m_progressChangeLabelColor = std::move(block); }

    // Empties the ball for a row drawn again: no water, nothing stored, and a rise still
    // running ends at its next step.
    void clearProgress();

    double currentN() const { return m_currentN; }
    double currentM() const { return m_currentM; }
    double currentProgress() const { return m_currentProgress; }
    double currentHeight() const { return m_currentHeight; }
    // Seconds of one step of the running rise.
    double duration() const { return m_duration; }
    // The state the pictures show now.
    State state() const { return m_state; }
    UIImageView* ballBaseImageView() const { return m_ballBaseImageView; }
    UIImageView* waterLeftImageView() const { return m_waterLeftImageView; }
    UIImageView* waterRightImageView() const { return m_waterRightImageView; }

private:
    double ballHeight() const;
    void placeWater(double level);
    // One step of a rise, the left layer moving by `leftShift` (the right one opposite).
    void riseStep(double leftShift, bool nextIsLeft, quint64 generation);

    UIImageView* m_ballBaseImageView = nullptr;   // owned by this view
    UIImageView* m_waterLeftImageView = nullptr;  // owned by the ball picture
    UIImageView* m_waterRightImageView = nullptr; // owned by the ball picture
    double m_currentN = 0;
    double m_currentM = 0;
    double m_currentProgress = 0;
    double m_currentHeight = 0;
    double m_progressHeight = 0;
    double m_valueHeight = 0;
    double m_duration = 0;
    State m_state = kEmpty;
    // A rise's steps carry the generation they started in; clearProgress() moves it on.
    quint64 m_riseGeneration = 0;
    ProgressChangeLabelColor m_progressChangeLabelColor;
};
