#pragma once

#include <QString>

#include <cstdint>

namespace storetest {

// Sets up (and upgrades) the user's databases in the cache folder from the built templates, as
// at a login; false on failure. Apart from the test fixtures, so that programs the tests start
// can use it without the test framework.
bool setUpUserDatabases(const QString& cachePath, quint64 uid, std::int64_t userType = 1);

} // namespace storetest
