#include "secondary/GetUnicomFlowBagViewController.h"

#include "platform/Bundle.h"

void GetUnicomFlowBagViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("GetUnicomFlowBagViewController_Title")));
    navigationHeader()->setupLeftButtonWithDefaultImage();
}
