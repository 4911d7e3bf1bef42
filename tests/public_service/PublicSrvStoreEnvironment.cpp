#include "PublicSrvStoreEnvironment.h"

#include "org/address_book/AddressBookInterface.h"

#include "shell/core/InterfaceFactory.h"

PublicSrvStoreEnvironment::PublicSrvStoreEnvironment()
    : UserStoreEnvironment(kMe, &AddressBookInterface::registerInterface, InterfaceFactory::kAddressBookInterface)
{
}
