#include "backpack/view/PagingFooterView.h"

#include "backpack/gift/BackpackStrings.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr qreal kLoadingLabelX = 40;
constexpr qreal kNoMoreLabelX = 90;

} // namespace

PagingFooterView::PagingFooterView(const Look& look)
    : UIView(QRectF(0, 0, 320, kHeight))
    , m_look(look)
    , m_label(new UILabel(QRectF(kLoadingLabelX, 16, 120, 13)))
    , m_indicator(new UIActivityIndicatorView(look.indicatorStyle))
{
    addSubview(new UIImageView(QRectF(0, 0, bounds().width(), kHeight)));
    m_label->setTag(kLabelTag);
    m_label->setTextAlignment(NSTextAlignment::Right);
    m_label->setFont(UIFont::systemFontOfSize(13));
    m_label->setTextColor(look.textColor);
    m_label->setBackgroundColor(Qt::transparent);
    m_label->setText(appText(QStringLiteral("AppListViewController_lb_Loading")));
    addSubview(m_label);
    m_indicator->setTag(kIndicatorTag);
    m_indicator->setFrame(QRectF(180, 0, 45, 45));
    m_indicator->startAnimating();
    addSubview(m_indicator);
    setHidden(true);
}

void PagingFooterView::showState(State state)
{
    setHidden(false);
    QRectF frame = m_label->frame();
    switch (state) {
    case State::Loading:
        frame.moveLeft(kLoadingLabelX);
        m_label->setText(appText(QStringLiteral("AppListViewController_lb_Loading")));
        m_indicator->startAnimating();
        break;
    case State::NoData:
        frame.moveLeft(m_look.noDataLabelX);
        m_label->setText(m_look.noDataText);
        m_indicator->stopAnimating();
        break;
    case State::NoMore:
        frame.moveLeft(kNoMoreLabelX);
        m_label->setText(m_look.noMoreText);
        m_indicator->stopAnimating();
        break;
    }
    m_label->setFrame(frame);
}
