#include "org/address_book/AddressBookInterface.h"

#include "public_service/db/PublicSrvDao.h"
#include "public_service/db/PublicSrvInfoDao.h"
#include "public_service/manager/PublicSrvManager.h"

#include "shell/core/InterfaceFactory.h"

#include <memory>

void AddressBookInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kAddressBookInterface,
                                    [] { return std::make_shared<AddressBookInterface>(); });
    // The IM module reaches the public-service accounts through this face.
    PublicSrvManager::installAccounts();
}

bool AddressBookInterface::databaseUpdate(std::int64_t localVersion)
{
    const bool messages = PublicSrvDao::instance().databaseUpdateDao(localVersion);
    const bool accounts = PublicSrvInfoDao::instance().databaseUpdateDao(localVersion);
    return messages && accounts;
}
