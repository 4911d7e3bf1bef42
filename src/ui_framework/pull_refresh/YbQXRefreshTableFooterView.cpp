#include "ui_framework/pull_refresh/YbQXRefreshTableFooterView.h"

#include "ui_framework/detail/SkinImage.h"
#include "ui_framework/pull_refresh/YbQXRefreshTableHeaderView.h"

#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

#include "platform/Bundle.h"

#include <QPointer>

#include <algorithm>

namespace {

constexpr double kFooterCloseSeconds = 0.3;
constexpr double kFooterTriggerDistance = YbQXRefreshTableHeaderView::kTriggerDistance;
constexpr double kFooterOpenInset = YbQXRefreshTableHeaderView::kOpenInset;

// Releasing reads as in the header; pulling and loading have the footer's own words.
const ui_framework::detail::ArrowRefreshParts::StatusTextKeys kFooterStatusTexts{
    platform::textKey(QStringLiteral("YbQXRefreshTableHeaderView_lb_tip_ReleaseToRefresh")),
    platform::textKey(QStringLiteral("YbQXRefreshTableFooterView_lb_tip_PullToRefresh")),
    platform::textKey(QStringLiteral("YbQXRefreshTableFooterView_lb_tip_Loading")),
};

} // namespace

YbQXRefreshTableFooterView::YbQXRefreshTableFooterView(const QRectF& frame, const QString& arrowImageName,
                                                       const QRectF& arrowFrame)
    : UIView(frame)
    , m_parts(std::make_unique<ui_framework::detail::ArrowRefreshParts>(
          this, ui_framework::detail::skinImageNamed(arrowImageName), arrowFrame, arrowFrame))
{
    setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    setBackgroundColor(Qt::transparent);
    m_parts->statusLabel()->setText(platform::localizedString(QStringLiteral("YbQXRefreshTableFooterView_lb_tip_PullToLoadMore")));
}

YbQXRefreshTableFooterView::YbQXRefreshTableFooterView(const QRectF& frame)
    : YbQXRefreshTableFooterView(frame, QStringLiteral("blueUpArrow.png"), QRectF(25, frame.height() - 65, 30, 55))
{
}

YbQXRefreshTableFooterView::~YbQXRefreshTableFooterView() = default;

void YbQXRefreshTableFooterView::setState(State state)
{
    const State previous = m_state;
    m_state = state;
    m_parts->show(state, previous, kFooterStatusTexts);
}

bool YbQXRefreshTableFooterView::delegateIsLoading()
{
    return m_delegate && m_delegate->zqRefreshTableFooterDataSourceIsLoading(this);
}

double YbQXRefreshTableFooterView::visibleBottom(UIScrollView* scrollView)
{
    return scrollView->contentOffset().y() + scrollView->frame().height();
}

void YbQXRefreshTableFooterView::zqRefreshScrollViewDidScroll(UIScrollView* scrollView)
{
    if (m_state == State::Loading) {
        scrollView->setContentInset(UIEdgeInsets{std::clamp(-scrollView->contentOffset().y(), 0.0, kFooterOpenInset), 0, 0, 0});
        return;
    }
    if (!scrollView->isDragging())
        return;
    const double end = scrollView->contentSize().height();
    const double bottom = visibleBottom(scrollView);
    const bool loading = delegateIsLoading();
    if (m_state == State::Pulling && bottom > end && bottom < end + kFooterTriggerDistance && !loading)
        setState(State::Normal);
    else if (m_state == State::Normal && bottom > end + kFooterTriggerDistance && !loading)
        setState(State::Pulling);
    if (scrollView->contentInset().top != 0)
        scrollView->setContentInset(UIEdgeInsets{});
}

void YbQXRefreshTableFooterView::zqRefreshScrollViewDidEndDragging(UIScrollView* scrollView)
{
    if (visibleBottom(scrollView) <= scrollView->contentSize().height() + kFooterTriggerDistance || delegateIsLoading())
        return;
    if (m_delegate)
        m_delegate->zqRefreshTableFooterDidTriggerRefresh(this);
    setState(State::Loading);
    scrollView->setContentInset(UIEdgeInsets{kFooterOpenInset, 0, 0, 0});
}

void YbQXRefreshTableFooterView::zqRefreshScrollViewDataSourceDidFinishedLoading(UIScrollView* scrollView)
{
    QPointer<UIScrollView> list(scrollView);
    UIView::animate(kFooterCloseSeconds, [list] { list->setContentInset(UIEdgeInsets{}); });
    setState(State::Normal);
}
