#pragma once

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIView.h"

#include <QColor>
#include <QString>

class UILabel;

// The strip under a paged list of the backpack's screens: a label and an activity indicator
// telling a page being loaded, an empty list and the list's end apart, the label moving with
// its text. Made hidden; each state shows it. The table owns it as its footer view. Main thread.
class PagingFooterView : public UIView {
public:
    static constexpr qreal kHeight = 45;
    static constexpr int kLabelTag = 111;
    static constexpr int kIndicatorTag = 112;

    enum class State { Loading, NoData, NoMore };

    // What differs between the screens: the colours over their backgrounds and the texts of
    // an empty list and of the end (an empty end text shows nothing there).
    struct Look {
        QColor textColor;
        UIActivityIndicatorViewStyle indicatorStyle;
        QString noDataText;
        QString noMoreText;
        qreal noDataLabelX = 70;
    };

    explicit PagingFooterView(const Look& look);

    UILabel* label() const { return m_label; }
    UIActivityIndicatorView* indicator() const { return m_indicator; }

    void showState(State state);

private:
    Look m_look;
    UILabel* m_label;                     // owned as a subview
    UIActivityIndicatorView* m_indicator; // owned as a subview
};
