// The per-user databases as other SQLite tools see them: the encrypted user database opens in
// the sqlcipher shell with the passphrase and its page size, the social database in the plain
// sqlite3 shell; and a file the sqlcipher shell encrypted (in its default, the legacy layout)
// opens in the application, again and again.
#include "foundation/db/DbConnection.h"
#include "foundation/db/DbResultSet.h"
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

TEST_F(InteroperabilityTest, TheSqlcipherShellOpensTheUserDatabaseWithThePassphraseAndPageSize)
{
    const QString passphrase = QString::fromLatin1(SqliteDBEncryptManager::databasePassphrase());
    const DatabaseShellRun keyed = runDatabaseShell(QStringLiteral("sqlcipher"), userPath(),
                                    QStringLiteral("PRAGMA key = '%1';\nPRAGMA cipher_page_size = %2;\n"
                                                   "SELECT body FROM probe;\n"
                                                   "SELECT value FROM paramdef WHERE name = 'version';\n")
                                        .arg(passphrase)
                                        .arg(SqliteDBEncryptManager::kCipherPageSize));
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

// The application derives a file's key once and keys later connections with it raw: every
// connection, the first and the later ones, must read what the shell wrote with the passphrase.
TEST_F(InteroperabilityTest, AFileTheSqlcipherShellEncryptedOpensOnEveryConnection)
{
    const QString path = cache.filePath(QStringLiteral("shell.db"));
    const QString passphrase = QString::fromLatin1(SqliteDBEncryptManager::databasePassphrase());
    const DatabaseShellRun made = runDatabaseShell(
        QStringLiteral("sqlcipher"), path,
        QStringLiteral("PRAGMA key = '%1';\nCREATE TABLE note (body text);\nINSERT INTO note VALUES ('它''s');\n")
            .arg(passphrase));
    ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();
    for (int connection = 0; connection < 3; ++connection) {
        SCOPED_TRACE(connection);
        DbConnection db(path);
        ASSERT_TRUE(db.openMaybeEncrypto());
        auto rows = db.executeQuery(QStringLiteral("SELECT body FROM note"));
        ASSERT_TRUE(rows);
        ASSERT_TRUE(rows.value().next());
        EXPECT_EQ(rows.value().text(0), QStringLiteral("它's"));
    }
    DbConnection wrong(path);
    ASSERT_TRUE(wrong.open());
    ASSERT_TRUE(wrong.setKey("another passphrase"));
    EXPECT_FALSE(wrong.executeUpdate(SqliteDBEncryptManager::kProbeStatement)) << "a known file keeps refusing other keys";
}

} // namespace
