#include "register/guide/older/YbQXVwGuidePeopleSetAvatarViewController.h"

#include "platform/Bundle.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void YbQXVwGuidePeopleSetAvatarViewController::viewDidLoad()
{
    YbQXVwPeopleSetAvatarBaseController::viewDidLoad();
    backButton()->setHidden(true);
    backImgView()->setHidden(true);
    titleLabel()->setText(platform::localizedString(QStringLiteral("YbQXVwGuidePeopleSetAvatarViewController_lb_Title_SchoolMate")));
}
