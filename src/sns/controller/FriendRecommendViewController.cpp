#include "sns/controller/FriendRecommendViewController.h"

#include "platform/Bundle.h"

void FriendRecommendViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("FriendRecommendViewController_lb_Title")));
    navigationHeader()->setupLeftButtonWithDefaultImage();
}
