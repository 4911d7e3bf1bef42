// The per-user databases as other SQLite tools see them: the encrypted user database opens in
// the sqlcipher shell with the passphrase only, the social database in the plain sqlite3 shell.
#include "foundation/db/SqliteDBEncryptManager.h"

#include "DatabaseSetupFixture.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct DatabaseShellRun {
    int exitCode = -1;
    QString output;
};

DatabaseShellRun runDatabaseShell(const QString& program, const QString& database, const QString& script)
{
    QProcess shell;
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start(program, {QStringLiteral("-bail"), database});
    if (!shell.waitForStarted())
        return {};
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    if (!shell.waitForFinished(60000))
        return {};
    return {shell.exitCode(), QString::fromUtf8(shell.readAll()).trimmed()};
}

class InteroperabilityTest : public dbtest::DatabaseSetupFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(databases->setupDatabase(context()));
        databases->userDatabaseQueue()->inDatabase([](DbConnection& db) {
            ASSERT_TRUE(db.executeUpdate(QStringLiteral("CREATE TABLE probe (body text)")));
            ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO probe VALUES ('你好')")));
        });
        // The shells read what the app wrote, with no connection of the app left open.
        databases->userDatabaseQueue()->close();
        databases->snsDatabaseQueue()->close();
    }
};

TEST_F(InteroperabilityTest, TheSqlcipherShellOpensTheUserDatabaseWithThePassphraseOnly)
{
    const QString passphrase = QString::fromLatin1(SqliteDBEncryptManager::databasePassphrase());
    const DatabaseShellRun keyed = runDatabaseShell(QStringLiteral("sqlcipher"), userPath(),
                                    QStringLiteral("PRAGMA key = '%1';\nSELECT body FROM probe;\n"
                                                   "SELECT value FROM paramdef WHERE name = 'version';\n")
                                        .arg(passphrase));
    EXPECT_EQ(keyed.exitCode, 0) << keyed.output.toStdString();
    EXPECT_EQ(keyed.output, QStringLiteral("你好\n1"));

    const DatabaseShellRun unkeyed = runDatabaseShell(QStringLiteral("sqlcipher"), userPath(), QStringLiteral("SELECT body FROM probe;\n"));
    EXPECT_NE(unkeyed.exitCode, 0);
    EXPECT_TRUE(unkeyed.output.contains(QStringLiteral("not a database"))) << unkeyed.output.toStdString();

    const DatabaseShellRun plainShell = runDatabaseShell(QStringLiteral("sqlite3"), userPath(), QStringLiteral("SELECT body FROM probe;\n"));
    EXPECT_NE(plainShell.exitCode, 0);
}

TEST_F(InteroperabilityTest, TheSqlite3ShellOpensTheSocialDatabase)
{
    const DatabaseShellRun plain = runDatabaseShell(QStringLiteral("sqlite3"), snsPath(),
                                    QStringLiteral("SELECT value FROM paramdef WHERE name = 'version';\n"));
    EXPECT_EQ(plain.exitCode, 0) << plain.output.toStdString();
    EXPECT_EQ(plain.output, QStringLiteral("1"));
}

} // namespace
