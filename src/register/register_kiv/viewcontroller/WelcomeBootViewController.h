#pragma once

#include "uikit/UIScrollView.h"
#include "uikit/UIViewController.h"

#include <QList>
#include <QStringList>

#include <functional>

class UIImageView;
class ZqActivityPageControl;

// The welcome pages of the installation's first start: two full-screen pictures to swipe
// through and a third page that ends the welcome. No buttons: coming to rest on the third page
// shows the status bar again and calls `goVerify`. Each page's picture (640 x 1136 pixels, drawn
// at the screen's 320 x 568 points) is decoded at the display's density when the page first comes
// into view, so the first frame decodes one.
class WelcomeBootViewController : public UIViewController, private UIScrollViewDelegate {
public:
    using ScreenBlock = std::function<void(WelcomeBootViewController* screen)>;

    WelcomeBootViewController() = default;
    ~WelcomeBootViewController() override;

    void setGoVerify(ScreenBlock block) { m_goVerify = std::move(block); }

    void viewDidLoad() override;

    // The three pictures for a screen of that height: the "-568h@2x" ones on a 568-point
    // screen, the "@2x" ones otherwise.
    static QStringList pictureNamesForScreenHeight(double height);

    UIScrollView* scrollView() const { return m_scrollView; }
    ZqActivityPageControl* pageControl() const { return m_pageControl; }
    UIImageView* pictureView(int page) const { return m_pictureViews.value(page); }

private:
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;
    void cameToRest();
    // Gives each page that the scroll view's bounds reach its picture, once.
    void showPicturesInView();

    ScreenBlock m_goVerify;
    UIScrollView* m_scrollView = nullptr;           // owned by the view
    ZqActivityPageControl* m_pageControl = nullptr; // owned by the view
    QList<UIImageView*> m_pictureViews;             // owned by the scroll view, by page
    QStringList m_pictureNames;                     // by page
};
