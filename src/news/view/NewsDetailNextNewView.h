#pragma once

#include "news/model/NewsInfo.h"

#include "ui_framework/view/ZqBaseView.h"

class UIButton;
class UILabel;

class NewsDetailNextNewViewDelegate {
public:
    virtual ~NewsDetailNextNewViewDelegate() = default;
    virtual void onPreviousButtonClick() = 0;
    virtual void onNextButtonClick() = 0;
};

// The 86-point bar over the end of an article that names the items before and after it in the
// list and passes taps on to its delegate. Its background stays clear, so the article shows
// between its parts. Made with ZqBaseView::create<NewsDetailNextNewView>(frame).
class NewsDetailNextNewView : public ZqBaseView {
public:
    static constexpr qreal kHeight = 86;

    explicit NewsDetailNextNewView(const QRectF& frame) : ZqBaseView(frame) {}

    void initSubViews() override;
    // Shows the neighbours of the item at `index`; a button with no neighbour is hidden, and
    // stays hidden (the page builds a new bar for every article).
    void setNewsTitleWithArray(const QList<NewsInfoPtr>& list, qint64 index);

    void previousButtonClick();
    void nextButtonClick();

    NewsDetailNextNewViewDelegate* delegate = nullptr; // not owned; the page holding the bar

    UIButton* previousButton = nullptr; // the views are owned as subviews
    UIButton* NextButton = nullptr;
    UILabel* previousNewTitleLabel = nullptr;
    UILabel* nextNewTitleLabel = nullptr;
    UILabel* previousLabel = nullptr;
    UILabel* nextLabel = nullptr;
};
