#include "lottery/controller/LotteryBaseViewController.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIScreen.h"

void LotteryBaseViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setFrame(UIScreen::mainScreen()->applicationFrame());
    createContentView();
    createHeadView();
    createFootView();
}

void LotteryBaseViewController::createHeadView()
{
    ZqCommonNavigationHeader* header = navigationHeader();
    if (isContainTopLeftBtn())
        header->setupLeftButtonWithDefaultImage();
    if (isContainTopRightBtn()) {
        m_topRightButton = header->setupRightButtonNormalStateImage(
            UIImage::imageNamed(QStringLiteral("lott_lottery_normal.png")),
            UIImage::imageNamed(QStringLiteral("lott_lottery_click.png")));
    }
    header->setupTitle(topCenterName());
}
