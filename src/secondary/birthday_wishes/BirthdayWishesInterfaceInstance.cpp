#include "secondary/birthday_wishes/BirthdayWishesInterfaceInstance.h"

#include "secondary/birthday_wishes/controller/BirthdayWishesViewController.h"
#include "secondary/birthday_wishes/controller/ReceivedWishesViewController.h"
#include "secondary/birthday_wishes/helper/BirthdayWishesHelper.h"
#include "secondary/birthday_wishes/view/BirthBannerViewInstance.h"

#include "chat/controller/MessageViewController.h"
#include "shell/core/InterfaceFactory.h"

void BirthdayWishesInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerCreator(InterfaceFactory::kBirthdayWishesInterface,
                             [] { return std::make_shared<BirthdayWishesInterfaceInstance>(); });
}

void BirthdayWishesInterfaceInstance::installBirthdayRangeJudge()
{
    MessageViewController::setBirthdayRangeJudge([](const QString& birthday) {
        const auto face = BirthdayWishesInterface::birthdayWishesInterface();
        return face && face->isBirthdayRange5(birthday);
    });
}

UIViewController* BirthdayWishesInterfaceInstance::createReceivedWishesViewController()
{
    return ZqBaseViewController::create<ReceivedWishesViewController>();
}

BirthBannerView* BirthdayWishesInterfaceInstance::createBirthBannerView(const QRectF& frame)
{
    return new BirthBannerViewInstance(frame);
}

UIViewController* BirthdayWishesInterfaceInstance::createBirthdayWishesViewController()
{
    return ZqBaseViewController::create<BirthdayWishesViewController>();
}

QString BirthdayWishesInterfaceInstance::birthdayString(const QString& birthday)
{
    return BirthdayWishesHelper::birthdayString(birthday);
}

bool BirthdayWishesInterfaceInstance::isBirthdayRange5(const QString& birthday)
{
    return BirthdayWishesHelper::isBirthdayRange5(birthday);
}
