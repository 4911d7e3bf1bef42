#include "user/core/UserConfigStore.h"

#include <mutex>

namespace {

std::mutex g_storeMutex;
std::shared_ptr<UserConfigStore> g_store; // guarded by g_storeMutex

} // namespace

UserConfigStore::~UserConfigStore() = default;

std::shared_ptr<UserConfigStore> UserConfigStore::current()
{
    std::lock_guard lock(g_storeMutex);
    return g_store;
}

void UserConfigStore::install(std::shared_ptr<UserConfigStore> store)
{
    std::lock_guard lock(g_storeMutex);
    g_store = std::move(store);
}
