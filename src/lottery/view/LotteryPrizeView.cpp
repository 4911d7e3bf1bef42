#include "lottery/view/LotteryPrizeView.h"

LotteryPrizeView::LotteryPrizeView(const QRectF& frame) : UIView(frame)
{
    setTag(kViewTag);
}

LotteryPrizeView::~LotteryPrizeView()
{
    if (m_verifyOperation)
        m_verifyOperation->cancel();
}

void LotteryPrizeView::setLotteryInfo(const Winning& winning)
{
    m_prizeNum = static_cast<std::int64_t>(winning.prize_id);
    if (winning.flag >= 1 && winning.flag <= 3)
        m_lotteryType = static_cast<int>(winning.flag);
}

void LotteryPrizeView::doCheck() {}
void LotteryPrizeView::doCancel() {}
void LotteryPrizeView::clickedButtonAtIndex(UIAlertView*, int) {}
void LotteryPrizeView::fireAnimation() {}
void LotteryPrizeView::showAnimationWithCenterPoint(const QPointF&) {}
void LotteryPrizeView::deleteView(UIView* view)
{
    delete view;
}
void LotteryPrizeView::sendClaim() {}
void LotteryPrizeView::close()
{
    removeFromSuperview();
    deleteLater();
}
