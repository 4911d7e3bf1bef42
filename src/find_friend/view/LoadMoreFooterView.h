#pragma once

#include "uikit/UIView.h"

class UIActivityIndicatorView;
class UILabel;

// The 320 x 45 footer of a list that loads its next page as the user scrolls to its end: a
// label (tag 111) and a grey activity indicator (tag 112). Made hidden; every state shows it.
class LoadMoreFooterView : public UIView {
public:
    enum State { Loading = 0, NoData = 1, NoMoreData = 2 };
    static constexpr int kLabelTag = 111;
    static constexpr int kIndicatorTag = 112;

    LoadMoreFooterView();

    // Shows the footer; a known state also places and words the label and runs or stops the
    // indicator.
    void loadMoreViewStateHandle(int state);

    UILabel* label() const { return m_label; }
    UIActivityIndicatorView* indicator() const { return m_indicator; }

private:
    UILabel* m_label = nullptr;                 // owned by this view
    UIActivityIndicatorView* m_indicator = nullptr; // owned by this view
};
