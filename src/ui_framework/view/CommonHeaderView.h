#pragma once

#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIView.h"

class UIButton;
class UIControl;
class UIImage;
class UIImageView;
class UILabel;

// An older, simpler top bar: it lays out a left and a right button that its owner hands it,
// puts a white title between them, and widens each button's tap area to the bar's edge. Its
// height and the room under the status bar come from the layout metrics. Main thread only.
class CommonHeaderView : public UIView, private UIGestureRecognizerDelegate {
public:
    static constexpr int kLeftAreaTag = 1000;
    static constexpr int kRightAreaTag = 1001;

    explicit CommonHeaderView(const QRectF& frame);

    UILabel* lbTitle() const { return m_title; }
    UIControl* ctlLeft() const { return m_leftArea; }
    UIControl* ctlRight() const { return m_rightArea; }
    // The buttons are the owner's; the header adds them to itself at the next layout.
    UIButton* btnLeft() const { return m_leftButton; }
    void setBtnLeft(UIButton* button);
    UIButton* btnRight() const { return m_rightButton; }
    void setBtnRight(UIButton* button);
    UIImageView* btnLeftImageView() const { return m_leftPicture; }
    UIImageView* btnRightImageView() const { return m_rightPicture; }

    // A picture laid over the side's button (42 by 30 points), replacing the previous one.
    void setBtnLeftImage(const QString& imageName);
    void setBtnRightImage(const QString& imageName);
    void setLeftButtonImage(const UIImage& image);
    void setRightButtonImage(const UIImage& image);
    // Hides or shows the side's picture, button and tap area.
    void hiddenLeftArea(bool hidden);
    void hiddenRightArea(bool hidden);

    void layoutSubviews() override;

private:
    void handleSingleTap(UIControl* area);
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer* recognizer, UITouch* touch) override;
    UIImageView* replacePicture(UIImageView* old, const UIImage& image);

    UIImageView* m_background;          // owned as a subview
    UILabel* m_title;                   // owned as a subview
    UIControl* m_leftArea;              // owned as a subview
    UIControl* m_rightArea;             // owned as a subview
    UIButton* m_leftButton = nullptr;   // owned as a subview once laid out
    UIButton* m_rightButton = nullptr;  // owned as a subview once laid out
    UIImageView* m_leftPicture = nullptr;  // owned as a subview
    UIImageView* m_rightPicture = nullptr; // owned as a subview
};
