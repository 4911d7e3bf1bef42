#include "secondary/core/BirthdayWishesInterface.h"

#include "shell/core/InterfaceFactory.h"

void BirthdayWishesInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kBirthdayWishesInterface,
                                    [] { return std::make_shared<BirthdayWishesInterface>(); });
}

std::shared_ptr<BirthdayWishesInterface> BirthdayWishesInterface::birthdayWishesInterface()
{
    return std::dynamic_pointer_cast<BirthdayWishesInterface>(InterfaceFactory::factory().birthdayWishesInterface());
}

UIViewController* BirthdayWishesInterface::createReceivedWishesViewController()
{
    return nullptr;
}

UIViewController* BirthdayWishesInterface::createBirthdayWishesViewController()
{
    return nullptr;
}
