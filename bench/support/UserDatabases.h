#pragma once

#include <QString>

namespace benchsupport {

// Sets up the databases of user `uid` in `cachePath` from the built templates, keyed, as a login
// does, in the registry's database interface. Answers whether they opened.
bool setUpUserDatabases(const QString& cachePath, quint64 uid);

} // namespace benchsupport
