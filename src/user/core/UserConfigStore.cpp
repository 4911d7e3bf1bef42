#include "user/core/UserConfigStore.h"

UserConfigStore::~UserConfigStore() = default;
