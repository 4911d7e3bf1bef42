#include "experience/controller/HqDrawOffer.h"

#include "lottery/core/LotteryViewControllerMaker.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "uikit/UIAlertView.h"

namespace hq_draw_offer {

UIAlertView* show(UIAlertViewDelegate* delegate)
{
    auto* alert = new UIAlertView(QStringLiteral("抽奖"), QStringLiteral("恭喜你升级啦！现在获得一次抽奖机会，是否现在抽奖"), delegate,
                                  QStringLiteral("以后再抽"), QStringList{QStringLiteral("抽奖")});
    alert->show();
    return alert;
}

void answer(UIViewController* from, int buttonIndex)
{
    if (buttonIndex != 1)
        return;
    if (UIViewController* draw = LotteryViewControllerMaker::createLotteryViewController())
        zq_pushViewController(from, draw, true);
}

} // namespace hq_draw_offer
