#include "lottery/controller/LotteryMarketOffer.h"

#include "lottery/net/LotteryRequestManager.h"

#include "secondary/controller/MarketViewController.h"
#include "secondary/model/DealItem.h"
#include "secondary/view/PersonalDealView.h" // the market screen's members, complete
#include "secondary/view/SecondaryListView.h"
#include "ui_framework/category/UIViewController_Navigation.h"

#include "platform/Format.h"

namespace lottery {

namespace {

constexpr int kMarketPictureSize = 280;

} // namespace

void offerPrizeOnMarket(UIViewController* from, const QString& prizeName, std::int64_t prizeId)
{
    DealItem deal;
    deal.title = prizeName;
    deal.imageUrl = platform::format("https://%@/lottery/img?pid=%zd&size=%d", LotteryRequestManager::mainHost(), prizeId,
                                     kMarketPictureSize);
    auto* market = ZqBaseViewController::create<MarketViewController>();
    zq_pushViewController(from, market, true);
    market->createOrModifyDeal(deal);
}

} // namespace lottery
