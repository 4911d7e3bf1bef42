#include "secondary/birthday_wishes/controller/BrithdayWishBaseViewController.h"

#include "platform/Bundle.h"

void BrithdayWishBaseViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(
        platform::localizedString(QStringLiteral("BirthdayWishesViewController_lab_text_headerTitle")));
}
