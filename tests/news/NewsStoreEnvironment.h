#pragma once

#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"

#include <QStringList>
#include <QVariantList>

#include <gtest/gtest.h>

// The current user's databases set up from the built templates in a temporary cache folder, as
// at a login, with the news interface registered for the upgrade.
class NewsStoreEnvironment : public ::testing::Test {
protected:
    static constexpr quint64 kMe = 3000002;

    void SetUp() override;
    void TearDown() override;

    // Sets up (and upgrades) the current user's databases; false on failure.
    bool setUpDatabases();
    // Files of an earlier build, made plain from SQL, before the login.
    void placeUserDatabase(const QString& script) const;
    void placeSocialDatabase(const QString& script) const;

    // Runs SQL on the social database through its queue; fails the test when it does not succeed.
    void execute(const QString& sql, const QVariantList& values = {});
    // The first column of every row of the social database, as text ("NULL" for NULL).
    QStringList column(const QString& sql, const QVariantList& values = {});

    testsupport::TempSandbox sandbox;
    testsupport::TempDir cache;
    bool m_databasesOpen = false;
};
