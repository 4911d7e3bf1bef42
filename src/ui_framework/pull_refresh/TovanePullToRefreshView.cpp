#include "ui_framework/pull_refresh/TovanePullToRefreshView.h"

#include "ui_framework/detail/SkinImage.h"
#include "ui_framework/pull_refresh/SNSRefreshTimeManager.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/CALayer.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <numbers>

namespace {

constexpr double kPullViewCircleSide = 32;
constexpr double kPullViewTimeGap = 10;
constexpr double kPullViewTimeWidth = 100; // the width the centring reserves for the time line
const QString kPullViewRotationKey = QStringLiteral("animation");

} // namespace

TovanePullToRefreshView* TovanePullToRefreshView::create(qint64 contentViewType)
{
    auto* view = new TovanePullToRefreshView(contentViewType);
    view->initSubViews();
    return view;
}

TovanePullToRefreshView::TovanePullToRefreshView(qint64 contentViewType)
    : ZqBaseView(QRectF())
    , m_type(contentViewType)
{
}

void TovanePullToRefreshView::initSubViews()
{
    double left = (gScreenWidth - kPullViewCircleSide) * 0.5;
    if (m_type == TypeCircleAndTime) {
        left = (gScreenWidth - kPullViewCircleSide - kPullViewTimeGap - kPullViewTimeWidth) * 0.5;
        m_timeLabel = new UILabel(QRectF(left + kPullViewCircleSide + kPullViewTimeGap, 17, 200, 16));
        m_timeLabel->setBackgroundColor(Qt::transparent);
        m_timeLabel->setFont(UIFont::systemFontOfSize(12));
        m_timeLabel->setTextColor(Qt::lightGray);
        addSubview(m_timeLabel);
        setLastRefreshTime();
    }
    m_circleImageView = new UIImageView(QRectF(left, 9, kPullViewCircleSide, kPullViewCircleSide));
    m_circleImageView->setImage(ui_framework::detail::skinImageNamed(QStringLiteral("pull_refresh.png")));
    addSubview(m_circleImageView);

    m_animation = std::make_shared<CABasicAnimation>(QStringLiteral("transform.rotation.z"));
    m_animation->toValue = std::numbers::pi;
    m_animation->duration = 0.5;
    m_animation->speed = 1;
    m_animation->cumulative = true;
    m_animation->repeatCount = CAAnimation::HUGE_REPEAT;
}

void TovanePullToRefreshView::setLastRefreshTime()
{
    if (!m_timeLabel)
        return;
    m_timeLabel->setText(platform::format(platform::localizedString(QStringLiteral("TovanePullToRefresh_LastRefreshTime")),
                                          SNSRefreshTimeManager::getNewsUpdateTime()));
}

void TovanePullToRefreshView::zq_refreshControl(ZqRefreshControl*, double, double)
{
    if (m_type == TypeCircleAndTime)
        setLastRefreshTime();
}

void TovanePullToRefreshView::zq_refreshControlWillTriggerRefresh(ZqRefreshControl*)
{
    m_circleImageView->layer()->addAnimation(m_animation, kPullViewRotationKey);
}

void TovanePullToRefreshView::zq_refreshControlWillFinishRefresh(ZqRefreshControl*)
{
    m_circleImageView->layer()->removeAllAnimations();
}
