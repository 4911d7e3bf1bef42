#include "sns/controller/MyFansCompleteViewController.h"

#include "platform/Bundle.h"

void MyFansCompleteViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(platform::localizedString(QStringLiteral("AddrBookView_header_lb_Title_MyFans")));
    header->setupLeftButtonWithDefaultImage();
}
