#pragma once

#include "backpack/strip/RankingListPageControl.h"

#include "uikit/UIImageView.h"
#include "uikit/UIScrollView.h"

#include "platform/Timer.h"

#include <QList>
#include <QPointer>

#include <memory>

class UIButton;

// Told which page of the strip was tapped.
class RankingListPhotoViewDelegate {
public:
    virtual ~RankingListPhotoViewDelegate() = default;
    // The page's button, tagged 100 + the page's index (1 women's flowers, 2 men's flowers, 3
    // secret love; 0 and 4 are the copies of 3 and 1).
    virtual void rankingListBtnHandle(UIButton* /*button*/) {}
};

// The photo wall's entrance to the rankings: a strip of three pages in an endless carousel (the
// women's and the men's flower rankings and the secret-love ranking, each a title and four
// photos), turning every 3 seconds on the shared clock while nobody drags. The owner puts the
// photos into `imgArray` (four per page, pages 0 to 4; page 0 mirrors page 3 and page 4 page 1).
// The timer belongs to the strip: it stops at removeOtherObject and when the strip goes. Main
// thread.
class RankingListPhotoView : public UIView, private UIScrollViewDelegate {
public:
    static constexpr int kPageCount = 5;
    static constexpr int kPhotosPerPage = 4;
    static constexpr int kButtonTagBase = 100;
    static constexpr std::chrono::milliseconds kTurnInterval{3000};

    explicit RankingListPhotoView(const QRectF& frame);
    ~RankingListPhotoView() override;

    // Not owned; cleared at removeOtherObject.
    RankingListPhotoViewDelegate* photoDelegate() const { return m_photoDelegate; }
    void setPhotoDelegate(RankingListPhotoViewDelegate* delegate) { m_photoDelegate = delegate; }
    // The 20 photo slots, page by page; empty after removeOtherObject.
    const QList<QPointer<UIImageView>>& imgArray() const { return m_imgArray; }
    UIScrollView* scrollView() const { return m_scrollView; }
    RankingListPageControl* specialPageConrol() const { return m_specialPageConrol; }
    bool isTurning() const { return m_myTimer && m_myTimer->isActive(); }

    void buttonHandle(UIButton* button);
    void pageTurn();
    void scrollToNextPage();
    // Takes the strip apart: no delegate call, no turn and no scroll event after it.
    void removeOtherObject();

private:
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewWillBeginDragging(UIScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;
    void buildPage(int page);
    void startTimer();
    void stopTimer();

    RankingListPhotoViewDelegate* m_photoDelegate = nullptr;
    QList<QPointer<UIImageView>> m_imgArray;             // owned by the scroll view
    QPointer<UIScrollView> m_scrollView;                 // owned by the strip
    QPointer<RankingListPageControl> m_specialPageConrol; // owned by the strip
    std::unique_ptr<platform::Timer> m_myTimer;
};
