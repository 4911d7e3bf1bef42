#pragma once

#include "uikit/UIView.h"

class UILabel;

// A small dark box with one white text, centred across the view it sits in: the prize lists'
// messages. setText shows the text and fades the box out over 3 s, after which it leaves its
// superview (its owner keeps it and adds it again for the next text); a newer text within the
// fade shows at once and gets its own 3 s. setNoHiddenText shows a text that stays.
// Main thread.
class LOTTSpeechPopupView : public UIView {
public:
    static constexpr double kFadeSeconds = 3;

    explicit LOTTSpeechPopupView(const QRectF& frame);

    UILabel* textLabel() const { return m_textLabel; }

    // `parentFrame` is the frame of the view the popup sits in; the popup keeps its y.
    void setText(const QString& text, const QRectF& parentFrame);
    void setNoHiddenText(const QString& text, const QRectF& parentFrame);

private:
    void layoutText(const QString& text, const QRectF& parentFrame);

    UILabel* m_textLabel; // owned as the only subview
};
