#include "chat/controller/AddressBookMakers.h"

#include <utility>

namespace {

// Installed at start-up, before any chat screen exists; read on the main queue afterwards.
AddressBookMakers& installedMakers()
{
    static AddressBookMakers makers;
    return makers;
}

} // namespace

const AddressBookMakers& AddressBookMakers::installed()
{
    return installedMakers();
}

void AddressBookMakers::install(AddressBookMakers makers)
{
    installedMakers() = std::move(makers);
}
