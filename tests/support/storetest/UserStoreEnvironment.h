#pragma once

#include "UserDatabaseSetUp.h"

#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>

#include <gtest/gtest.h>

class InterfaceFactory;

namespace storetest {

// Runs SQL on the open user database through its queue; fails the test when it does not succeed.
void userExecute(const QString& sql, const QVariantList& values = {});
// The first column of every row of the open user database, as text ("NULL" for NULL).
QStringList userColumn(const QString& sql, const QVariantList& values = {});

} // namespace storetest

// The current user's databases set up from the built templates in a temporary cache folder, as
// at a login, with one module's interface registered for the upgrade (which asks the interfaces
// created so far). A module's store tests derive from it with their user and their interface.
class UserStoreEnvironment : public ::testing::Test {
protected:
    using RegisterInterface = void (*)(InterfaceFactory& registry);

    UserStoreEnvironment(quint64 uid, RegisterInterface registerInterface, QString interfaceName);

    void SetUp() override;
    void TearDown() override;

    // Sets up (and upgrades) the current user's databases; false on failure.
    bool setUpDatabases();
    // Files of an earlier build, made plain from SQL, before the login.
    void placeUserDatabase(const QString& script) const;
    void placeSocialDatabase(const QString& script) const;
    QString socialDatabasePath() const;

    // Runs SQL on the social database through its queue; fails the test when it does not succeed.
    void execute(const QString& sql, const QVariantList& values = {});
    // The first column of every row of the social database, as text ("NULL" for NULL).
    QStringList column(const QString& sql, const QVariantList& values = {});
    // The same two on the user database.
    void userExecute(const QString& sql, const QVariantList& values = {});
    QStringList userColumn(const QString& sql, const QVariantList& values = {});

    testsupport::TempSandbox sandbox;
    testsupport::TempDir cache;
    bool m_databasesOpen = false;

private:
    const quint64 m_uid;
    const RegisterInterface m_registerInterface;
    const QString m_interfaceName;
};
