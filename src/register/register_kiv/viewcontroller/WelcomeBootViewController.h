#pragma once

#include "uikit/UIScrollView.h"
#include "uikit/UIViewController.h"

#include <QList>
#include <QStringList>

#include <functional>

class UIImageView;
class UILabel;
class ZqActivityPageControl;

// The welcome pages of the installation's first start: two full-screen pictures to swipe
// through and a third page that ends the welcome. No buttons: coming to rest on the third page
// shows the status bar again and calls `goVerify`. On a desktop a click, Enter, Space or the
// right or down arrow goes on a page as a swipe would (the left or up arrow back), and the last
// picture says how to go on. Each page's picture (640 x 1136 pixels, drawn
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
    // The last picture's line on how to go on.
    UILabel* goOnLabel() const { return m_goOnLabel; }
    static inline const QString kGoOnText = QStringLiteral("轻点或向左滑动，开始使用");

    bool keyPressed(int key) override;
    // Goes to the page (held within the three) as a swipe coming to rest there would.
    void showPage(int page);
    int currentPage() const;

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
    UILabel* m_goOnLabel = nullptr;                 // owned by the scroll view
    QList<UIImageView*> m_pictureViews;             // owned by the scroll view, by page
    QStringList m_pictureNames;                     // by page
    bool m_ended = false;                           // the last page was reached
};
