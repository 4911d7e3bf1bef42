#pragma once

#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UIView.h"

#include <QPointer>

// A screen's top bar with the plain default background ("topnav_background.png"). Its height
// and the room under the status bar come from the layout metrics: buttons and title begin
// gStatusBarOffset points from its top.
class ZqBaseNavigationHeader : public UIView, public ZqCommonNavigationHeader {
public:
    // `delegate` is not owned; a QObject delegate (a controller) is watched, so taps after it
    // went do nothing.
    ZqBaseNavigationHeader(const QRectF& frame, ZqCommonNavigationHeaderDelegate* delegate);

    UIView* headerView() override { return this; }
    UIImageView* setupHeaderBackGroundWithImage(const UIImage& image) override;
    void showDefaultBackGround() override;
    UIButton* rightButton() override { return rightHeaderButton(); }
    UIButton* setupRightButtonNormalStateImage(const UIImage& normal, const UIImage& highlighted) override;
    UIButton* setupRightButtonNormalStateImageWithHighlightedBackground(const UIImage& normal,
                                                                       const UIImage& highlightedBackground) override;
    UIButton* buttonBesideRight() override { return headerButtonBesideRight(); }
    UIButton* setupButtonBesideRightButton(const UIImage& normal, const UIImage& highlighted,
                                           std::function<void(UIButton*)> action) override;
    UIButton* setupButtonBesideRightButtonWithHighlightedBackground(const UIImage& normal,
                                                                    const UIImage& highlightedBackground,
                                                                    std::function<void(UIButton*)> action) override;
    UIButton* leftButton() override { return leftHeaderButton(); }
    UIButton* leftButtonIfMade() const override { return m_leftButton; }
    UIButton* setupLeftButtonWithDefaultImage() override;
    UIButton* setupLeftButtonNormalStateImage(const UIImage& normal, const UIImage& highlighted) override;
    UIButton* setupLeftButtonNormalStateImageWithHighlightedBackground(const UIImage& normal,
                                                                      const UIImage& highlightedBackground) override;
    void setupLeftButtonWithImage(const UIImage&, const UIImage&) override {}
    void setupRightButtonWithImage(const UIImage&, const UIImage&) override {}
    UIButton* setupLeftButtonNormalStateBackgroundImage(const UIImage&, const UIImage&) override { return leftHeaderButton(); }
    void setupTitle(const QString& title) override;
    UILabel* centerTitleLabel() const override { return m_titleLabel; }

    // The views, each made on first read.
    UIButton* leftHeaderButton();
    UIButton* rightHeaderButton();
    UIButton* headerButtonBesideRight();
    UIImageView* backgroundImageView();
    UILabel* titleLabel();

    ZqCommonNavigationHeaderDelegate* headerDelegate() const;
    void setHeaderDelegate(ZqCommonNavigationHeaderDelegate* delegate);

protected:
    // For a subclass with a default background of its own, which it shows itself: this one is
    // not decoded for nothing.
    struct OwnDefaultBackground {};
    ZqBaseNavigationHeader(const QRectF& frame, ZqCommonNavigationHeaderDelegate* delegate, OwnDefaultBackground);

    // Shows the default background; subclasses choose another picture.
    virtual void setupHeaderBackGroundWithDefaultImage();
    // Whether the default background is to be shown now: not while the delegate's screen awaits
    // being uncovered.
    bool showsDefaultBackgroundAtOnce() const;

private:
    UIButton* makeHeaderButton();
    void setRightImageInsets(UIButton* button);

    ZqCommonNavigationHeaderDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateGuard; // set when the delegate is a QObject
    bool m_delegateIsQObject = false;
    UIButton* m_leftButton = nullptr;        // owned as a subview
    UIButton* m_rightButton = nullptr;       // owned as a subview
    UIButton* m_besideRightButton = nullptr; // owned as a subview
    UIImageView* m_backgroundView = nullptr; // owned as a subview
    UILabel* m_titleLabel = nullptr;         // owned as a subview
};
