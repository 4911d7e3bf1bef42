#include "org/address_book/AddressBookInterface.h"

#include "org/address_book/controller/AddrBookSearchComponent.h"
#include "org/address_book/controller/AddrBookTransmitViewController.h"
#include "org/address_book/controller/AddrBookViewController.h"

#include "chat/controller/AddressBookMakers.h"

#include "public_service/db/PublicSrvDao.h"
#include "public_service/db/PublicSrvInfoDao.h"
#include "public_service/manager/PublicSrvManager.h"

#include "shell/core/InterfaceFactory.h"

#include <memory>

namespace {

// The address book's search as the conversation list's header.
class RecentAddrBookSearchHeader : public RecentSearchHeader {
public:
    explicit RecentAddrBookSearchHeader(UIViewController* list)
        : m_component(AddrBookSearchComponent::initWithController(list))
    {
    }
    UISearchBar* searchBar() const override { return m_component->searchBar(); }

private:
    std::unique_ptr<AddrBookSearchComponent> m_component;
};

} // namespace

void AddressBookInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kAddressBookInterface,
                                    [] { return std::make_shared<AddressBookInterface>(); });
    // The IM module reaches the public-service accounts through this face.
    PublicSrvManager::installAccounts();
}

void AddressBookInterface::installChatMakers()
{
    AddressBookMakers makers;
    makers.makeSearchHeader = [](UIViewController* list) -> std::unique_ptr<RecentSearchHeader> {
        return std::make_unique<RecentAddrBookSearchHeader>(list);
    };
    makers.makeAddrBook = [](qint64 selectType) -> UIViewController* {
        return AddrBookViewController::initWithType(selectType);
    };
    makers.makeTransmitPicker = [](AddressBookMakers::UserChosen userChosen,
                                   AddressBookMakers::GroupChosen groupChosen) -> UIViewController* {
        const auto addressBook =
            InterfaceFactory::factory().interfaceFor<AddressBookInterface>(InterfaceFactory::kAddressBookInterface);
        if (!addressBook)
            return nullptr;
        AddrBookTransmitViewController* picker = addressBook->createAddrBookTransmitViewController();
        picker->setAddrBookTransmitUserCompleteBlock(std::move(userChosen));
        picker->setAddrBookTransmitGroupCompleteBlock(std::move(groupChosen));
        return picker;
    };
    AddressBookMakers::install(std::move(makers));
}

bool AddressBookInterface::databaseUpdate(std::int64_t localVersion)
{
    const bool messages = PublicSrvDao::instance().databaseUpdateDao(localVersion);
    const bool accounts = PublicSrvInfoDao::instance().databaseUpdateDao(localVersion);
    return messages && accounts;
}

AddrBookTransmitViewController* AddressBookInterface::createAddrBookTransmitViewController() const
{
    return ZqBaseViewController::create<AddrBookTransmitViewController>();
}
