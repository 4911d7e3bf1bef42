#pragma once

#include "uikit/UIImage.h"

#include <QString>

class UIButton;
class UIImageView;
class UILabel;
class UIView;

// What a screen's own top bar reports: its controller hears taps on the left and right buttons.
class ZqCommonNavigationHeaderDelegate {
public:
    virtual ~ZqCommonNavigationHeaderDelegate() = default;
    virtual void leftHeaderButtonClick(UIButton* /*button*/) {}
    virtual void rightHeaderButtonClick(UIButton* /*button*/) {}
    // Whether the screen is covered from its first frame (the login screen under the welcome
    // pages): its bar then decodes no background until showDefaultBackGround is called.
    virtual bool headerPicturesAwaitUncover() const { return false; }
};

// The operations of every screen's top bar: a stretched background, a centred title, a left
// (back) button, a right button and a button beside the right one. Buttons are made on first
// use, so a screen that never asks for the left button shows no back arrow.
class ZqCommonNavigationHeader {
public:
    virtual ~ZqCommonNavigationHeader() = default;

    // The header as a view, to place it in a screen.
    virtual UIView* headerView() = 0;

    virtual UIImageView* setupHeaderBackGroundWithImage(const UIImage& image) = 0;
    // Shows the bar's default background where it shows none (a bar made for a covered screen).
    virtual void showDefaultBackGround() {}

    virtual UIButton* rightButton() = 0;
    virtual UIButton* setupRightButtonNormalStateImage(const UIImage& normal, const UIImage& highlighted) = 0;
    virtual UIButton* setupRightButtonNormalStateImageWithHighlightedBackground(const UIImage& normal,
                                                                               const UIImage& highlightedBackground) = 0;
    virtual UIButton* buttonBesideRight() = 0;
    // The action runs on touch-up-inside with the button.
    virtual UIButton* setupButtonBesideRightButton(const UIImage& normal, const UIImage& highlighted,
                                                   std::function<void(UIButton*)> action) = 0;
    virtual UIButton* setupButtonBesideRightButtonWithHighlightedBackground(const UIImage& normal,
                                                                            const UIImage& highlightedBackground,
                                                                            std::function<void(UIButton*)> action) = 0;

    virtual UIButton* leftButton() = 0;
    // The left button when the header has made one; none otherwise (and none is made).
    virtual UIButton* leftButtonIfMade() const = 0;
    // The back arrow ("topnav_back_normal.png", "topnav_back_highlight.png").
    virtual UIButton* setupLeftButtonWithDefaultImage() = 0;
    virtual UIButton* setupLeftButtonNormalStateImage(const UIImage& normal, const UIImage& highlighted) = 0;
    virtual UIButton* setupLeftButtonNormalStateImageWithHighlightedBackground(const UIImage& normal,
                                                                              const UIImage& highlightedBackground) = 0;
    // Kept for screens that call them; they change nothing.
    virtual void setupLeftButtonWithImage(const UIImage& image, const UIImage& background) = 0;
    virtual void setupRightButtonWithImage(const UIImage& image, const UIImage& background) = 0;
    // Sets nothing; answers the left button.
    virtual UIButton* setupLeftButtonNormalStateBackgroundImage(const UIImage& normal, const UIImage& highlighted) = 0;

    virtual void setupTitle(const QString& title) = 0;
    // The title label once a title was set up (or the label read), else none.
    virtual UILabel* centerTitleLabel() const = 0;
};
