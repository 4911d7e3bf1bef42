#pragma once

#include "uikit/UIScrollView.h"
#include "uikit/UIView.h"

#include <QList>
#include <QVariant>

#include <functional>

class BannerPageControl;
class ImageLoadOperation;
class UIImageView;

// A paging banner of pictures (address texts or images) that wraps around: with two or more
// pictures a copy of the last goes in front and a copy of the first at the end, and paging onto
// a copy jumps to the picture it copies. Page dots along the bottom; a tap reports the page.
// Main thread.
class TopNewsBanner : public UIView, private UIScrollViewDelegate {
public:
    static constexpr qreal kPageControlHeight = 20;

    explicit TopNewsBanner(const QRectF& frame);
    ~TopNewsBanner() override;

    // Pictures: a QString address or a UIImage each; anything else alerts and is left empty.
    void setDataArray(const QList<QVariant>& pictures);
    const QList<QVariant>& dataArray() const { return m_dataArray; }
    void setClickBlock(std::function<void(int page)> block) { m_clickBlock = std::move(block); }
    void setPageControlTop(qreal top);

    UIScrollView* scrollView() const { return m_scrollView; }
    BannerPageControl* pageControl() const { return m_pageControl; }
    const QList<UIImageView*>& imageViews() const { return m_imageViews; }
    // What a single tap does.
    void handleTap();

private:
    void rebuild();
    void scrollViewDidScroll(UIScrollView* scrollView) override;

    QList<QVariant> m_dataArray;
    std::function<void(int page)> m_clickBlock;
    UIScrollView* m_scrollView = nullptr; // subviews
    BannerPageControl* m_pageControl = nullptr;
    QList<UIImageView*> m_imageViews; // subviews of the scroll view
    QList<std::shared_ptr<ImageLoadOperation>> m_loads;
};
