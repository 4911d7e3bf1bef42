#include "lottery/controller/LotteryTopViewController.h"

LotteryTopViewController* LotteryTopViewController::initTwoLottery()
{
    auto* marquee = new LotteryTopViewController();
    marquee->configure(false);
    return marquee;
}

LotteryTopViewController* LotteryTopViewController::initSingleLottery()
{
    auto* marquee = new LotteryTopViewController();
    marquee->configure(true);
    return marquee;
}

LotteryTopViewController* LotteryTopViewController::initWithSingleLotteryWithPreController(UIViewController* controller)
{
    LotteryTopViewController* marquee = initSingleLottery();
    marquee->setFartherDelegate(controller);
    return marquee;
}

LotteryTopViewController::~LotteryTopViewController()
{
    if (m_netOperation)
        m_netOperation->cancel();
}

void LotteryTopViewController::closeView()
{
    m_timer.reset();
    m_fartherDelegate = nullptr;
}

void LotteryTopViewController::viewDidLoad() {}
void LotteryTopViewController::viewDidAppear(bool) { m_isShow = true; }
void LotteryTopViewController::viewDidDisappear(bool) { m_isShow = false; }
void LotteryTopViewController::handleTimer() {}
void LotteryTopViewController::handleSingleTapSingle(UIGestureRecognizer*) {}
void LotteryTopViewController::handleSingleTapTwo(UIGestureRecognizer*) {}
void LotteryTopViewController::configure(bool singleLine) { m_isSingleLine = singleLine; }
void LotteryTopViewController::requestLotteryLog() {}
