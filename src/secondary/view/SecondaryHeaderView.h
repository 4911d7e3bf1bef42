#pragma once

#include "ui_framework/view/CommonHeaderView.h"

class UIImageView;

// The market's header: the common header with the market's own bar picture behind its title
// and buttons. Main thread only.
class SecondaryHeaderView : public CommonHeaderView {
public:
    explicit SecondaryHeaderView(const QRectF& frame);

    UIImageView* ivBg() const { return m_ivBg; }

private:
    UIImageView* m_ivBg; // owned as a subview
};
