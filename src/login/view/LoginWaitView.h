#pragma once

#include "uikit/UIView.h"

class UIImageView;
class UILabel;

// The full-screen view that covers the login screen while a login runs: the avatar of the
// account logging in, an animation of eight frames and a status line. The login screen makes it
// once, over its whole view and hidden, and shows and hides it for every login; starting the
// animation is the login screen's. Its background and frames (some megabytes decoded) are
// loaded when it is first shown, not with the login screen's first frame, and let go of when the
// login screen is covered.
class LoginWaitView : public UIView {
public:
    static constexpr int kAnimationFrameCount = 8;
    static constexpr double kAnimationCycleSeconds = 1.3;

    explicit LoginWaitView(const QRectF& frame);

    void setLoginStatusWithString(const QString& text);
    // Hiding stops the animation first; showing loads the pictures (the built-in avatar where no
    // person's was set) and does not restart it.
    void setHidden(bool hidden);
    // Lets go of the pictures (and stops the animation) while the login screen is covered by
    // another; the next showing loads them again.
    void releasePictures();

    UIImageView* ivUserHead() const { return m_ivUserHead; }
    UIImageView* ivLoading() const { return m_ivLoading; }
    UILabel* lbLoadingInfo() const { return m_lbLoadingInfo; }

    void layoutSubviews() override;

private:
    void loadPictures();

    bool m_picturesLoaded = false;
    UIImageView* m_background;    // owned by this view
    UIImageView* m_ivUserHead;    // owned by this view
    UIImageView* m_ivLoading;     // owned by this view
    UILabel* m_lbLoadingInfo;     // owned by this view
};
