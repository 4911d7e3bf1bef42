#include "ui_framework/pull_refresh/YbQXRefreshTableHeaderView.h"

#include "ui_framework/detail/SkinImage.h"
#include "ui_framework/pull_refresh/SNSRefreshTimeManager.h"
#include "ui_framework/pull_refresh/detail/RefreshInset.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <algorithm>

namespace {

constexpr double kHeaderCloseSeconds = 0.3;

const ui_framework::detail::ArrowRefreshParts::StatusTextKeys kHeaderStatusTexts{
    platform::textKey(QStringLiteral("YbQXRefreshTableHeaderView_lb_tip_ReleaseToRefresh")),
    platform::textKey(QStringLiteral("YbQXRefreshTableHeaderView_lb_tip_PullToRefresh")),
    platform::textKey(QStringLiteral("YbQXRefreshTableHeaderView_lb_tip_InRefresh")),
};

} // namespace

YbQXRefreshTableHeaderView::YbQXRefreshTableHeaderView(const QRectF& frame, const UIImage& arrowImage,
                                                       const QRectF& arrowFrame)
    : UIView(frame)
    , m_lastUpdated(ui_framework::detail::makeArrowRefreshLabel(QRectF(0, frame.height() - 30, frame.width(), 20), false))
{
    setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    setBackgroundColor(QColor(226, 231, 237));
    addSubview(m_lastUpdated);
    m_parts = std::make_unique<ui_framework::detail::ArrowRefreshParts>(this, arrowImage, arrowFrame,
                                                                        QRectF(25, frame.height() - 38, 20, 20));
    setState(State::Normal);
}

YbQXRefreshTableHeaderView::YbQXRefreshTableHeaderView(const QRectF& frame)
    : YbQXRefreshTableHeaderView(frame, ui_framework::detail::skinImageNamed(QStringLiteral("blueArrow.png")),
                                 QRectF(25, frame.height() - 65, 30, 55))
{
}

YbQXRefreshTableHeaderView* YbQXRefreshTableHeaderView::greyArrowHeader(const QRectF& frame)
{
    const QRectF arrow(95, frame.height() - 47, 20, 20);
    auto* header = new YbQXRefreshTableHeaderView(frame, UIImage::imageNamed(QStringLiteral("YbQX_RTH_arrow2.png")), arrow);
    header->setBackgroundColor(Qt::transparent);
    header->activityView()->setFrame(arrow);
    header->activityView()->setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle::Gray);
    header->statusLabel()->setFont(UIFont::systemFontOfSize(12));
    header->lastUpdatedLabel()->setFont(UIFont::systemFontOfSize(9));
    return header;
}

YbQXRefreshTableHeaderView::~YbQXRefreshTableHeaderView() = default;

void YbQXRefreshTableHeaderView::setState(State state)
{
    const State previous = m_state;
    m_state = state;
    m_parts->show(state, previous, kHeaderStatusTexts);
    if (state == State::Normal)
        refreshLastUpdatedDate();
}

void YbQXRefreshTableHeaderView::refreshLastUpdatedDate()
{
    const QDateTime updated = m_delegate ? m_delegate->zqRefreshTableHeaderDataSourceLastUpdated(this) : QDateTime();
    if (!updated.isValid()) {
        m_lastUpdated->setText(QString());
        return;
    }
    m_lastUpdated->setText(platform::format(platform::localizedString(QStringLiteral("YbQXRefreshTableHeaderView_lb_title_lastRefreshTime")),
                                            SNSRefreshTimeManager::descriptionOfUpdateTime(updated)));
}

bool YbQXRefreshTableHeaderView::delegateIsLoading()
{
    return m_delegate && m_delegate->zqRefreshTableHeaderDataSourceIsLoading(this);
}

void YbQXRefreshTableHeaderView::triggerDelegateRefresh()
{
    if (m_delegate)
        m_delegate->zqRefreshTableHeaderDidTriggerRefresh(this);
}

void YbQXRefreshTableHeaderView::zqRefreshScrollViewDidScroll(UIScrollView* scrollView)
{
    const double offsetY = scrollView->contentOffset().y();
    if (m_state == State::Loading) {
        scrollView->setContentInset(UIEdgeInsets{std::clamp(-offsetY, 0.0, kOpenInset), 0, 0, 0});
        return;
    }
    if (!scrollView->isDragging())
        return;
    refreshLastUpdatedDate();
    const bool loading = delegateIsLoading();
    if (m_state == State::Pulling && offsetY > -kTriggerDistance && offsetY < 0 && !loading)
        setState(State::Normal);
    else if (m_state == State::Normal && offsetY < -kTriggerDistance && !loading)
        setState(State::Pulling);
    if (scrollView->contentInset().top != 0)
        scrollView->setContentInset(UIEdgeInsets{});
}

void YbQXRefreshTableHeaderView::zqRefreshScrollViewDidEndDragging(UIScrollView* scrollView)
{
    if (delegateIsLoading() || scrollView->contentOffset().y() > -kTriggerDistance)
        return;
    setState(State::Loading);
    triggerDelegateRefresh();
    zqRefreshScrollViewDidEndDragging(scrollView, true);
}

// The inset opens at once either way: after a release the scroll view's own spring settles the
// list into it.
void YbQXRefreshTableHeaderView::zqRefreshScrollViewDidEndDragging(UIScrollView* scrollView, bool)
{
    scrollView->setContentInset(UIEdgeInsets{kOpenInset, 0, 0, 0});
}

void YbQXRefreshTableHeaderView::zqRefreshScrollViewDataSourceDidFinishedLoading(UIScrollView* scrollView)
{
    ui_framework::detail::closeRefreshInset(scrollView, UIEdgeInsets{}, kHeaderCloseSeconds);
    setState(State::Normal);
}

void YbQXRefreshTableHeaderView::zqRefreshScrollViewForceScrollToStartLoading(UIScrollView* scrollView)
{
    if (m_state == State::Loading)
        return;
    scrollView->setContentOffset(QPointF(scrollView->contentOffset().x(), -kTriggerDistance), false);
    zqRefreshScrollViewDidEndDragging(scrollView, false);
    refreshLastUpdatedDate();
    setState(State::Loading);
    triggerDelegateRefresh();
}
