#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class DbConnection;

namespace psp_db {

// The statements of a table's upgrade on `db`; nothing when they cannot be worked out.
using UpgradeSteps = std::function<std::optional<QStringList>(DbConnection& db)>;

// One table's upgrade on a connection of its own to the database at `path`: makes the table
// from the template when the database lacks it (then runs no step: it is the template's), else
// runs `steps`, all in one transaction committed only when every statement succeeded.
bool upgradeTableAtPath(const QString& path, const QString& templatePath, const QString& table,
                        const UpgradeSteps& steps);

// The current user's database and the user template; empty texts before a login.
struct UserDatabaseFiles {
    QString path;
    QString templatePath;
};
UserDatabaseFiles currentUserDatabaseFiles();

} // namespace psp_db
