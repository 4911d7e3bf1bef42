#pragma once

#include <QString>
#include <QVariantList>

#include <cstdint>

// What setting up a user's databases reads from the rest of the application: the configuration's
// cache folder, the application's resources, the current user and the running version.
struct DatabaseSetupContext {
    QString cachePath;           // the configuration's cache folder
    QString resourcePath;        // the folder of the template databases
    std::uint64_t uid = 0;       // the current user's id
    std::int64_t userType = 0;   // the current user's type; 2 is a student
    std::int64_t appVersion = 0; // the running application version in integer form
    QVariantList schemaVersions; // the "versions" list of "versionDatabase.plist"
};
