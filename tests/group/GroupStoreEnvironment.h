#pragma once

#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"

#include <QStringList>
#include <QVariantList>

#include <gtest/gtest.h>

// The current user's databases set up from the built templates in a temporary cache folder, as
// at a login (the user database encrypted), with the group module's interface registered for
// the upgrade.
class GroupStoreEnvironment : public ::testing::Test {
protected:
    static constexpr quint64 kMe = 3000003;

    void SetUp() override;
    void TearDown() override;

    // Sets up (and upgrades) the current user's databases; false on failure.
    bool setUpDatabases();
    // The user database of an earlier build, made plain from SQL, before the login.
    void placeUserDatabase(const QString& script) const;

    // Runs SQL on the user database through its queue; fails the test when it does not succeed.
    void execute(const QString& sql, const QVariantList& values = {});
    // The first column of every row of the user database, as text ("NULL" for NULL).
    QStringList column(const QString& sql, const QVariantList& values = {});

    testsupport::TempSandbox sandbox;
    testsupport::TempDir cache;
    bool m_databasesOpen = false;
};
