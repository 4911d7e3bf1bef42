#pragma once

#include <QPointer>

class UIButton;
class UIImageView;
class UIView;

// The process's one preview bubble of the smiley keyboards: a long press on a system smiley
// shows the animated smiley in it above the finger, in the application's key window. Its views
// exist from the first long press until a keyboard page goes (releaseView). Main thread only.
class UIReviewSmileyView {
public:
    // Preview types: by the kind of page pressed.
    enum PreviewType { AnimatedImage = 0, EmojiPreview = 1, ExtendedPreview = 2 };

    static UIReviewSmileyView& instance();

    // The bubble for an animated-image or emoji preview, built on first use; none for others.
    UIImageView* getReviewSmileyView(int previewType);
    // The view inside the bubble that shows the smiley of that type; none for others.
    UIView* getSmileyImageView(int previewType);
    void createBgImageView();
    // Removes the bubble's views from the window; the next long press builds them again.
    void releaseView();
    bool isvViewExist(int previewType) const;

    UIImageView* floatImageView() const { return m_floatImageView; }

private:
    UIReviewSmileyView() = default;

    QPointer<UIImageView> m_bgImageView;      // owned by the window while it exists
    QPointer<UIImageView> m_floatImageView;   // owned by the bubble
    QPointer<UIButton> m_emojiButton;         // owned by the bubble
    QPointer<UIImageView> m_bgBtnImgView;     // the extended bubble: never built
    QPointer<UIButton> m_floatButton;
};
