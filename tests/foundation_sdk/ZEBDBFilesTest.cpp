#include "foundation_sdk/category/ZEBDataDigest.h"
#include "foundation_sdk/db/ZEBDBEncryptManager.h"
#include "foundation_sdk/db/ZEBDBQueueManager.h"
#include "foundation_sdk/db/ZEBDBUtil.h"

#include "foundation/db/DbConnection.h"

#include "platform/SoftAssert.h"

#include "support/TestRecordClass.h"
#include "testsupport/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

class ZEBDBFilesTest : public ::testing::Test {
protected:
    QString pathOf(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // A plain file with the table note(body) and one row.
    void makePlainFile(const QString& path)
    {
        DbConnection plain(path);
        ASSERT_TRUE(plain.open());
        ASSERT_TRUE(plain.executeUpdate(u"CREATE TABLE note (body TEXT)"_s));
        ASSERT_TRUE(plain.executeUpdate(u"INSERT INTO note VALUES (?)"_s, {u"kept"_s}));
        plain.close();
    }

    testsupport::TempDir folder;
    ZEBDBQueueManager& manager = ZEBDBQueueManager::singleton();
};

TEST_F(ZEBDBFilesTest, OneObjectAndQueuePerPathText)
{
    const QString path = pathOf(u"a.db"_s);
    std::vector<std::shared_ptr<ZEBDatabaseInternal>> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = manager.dbByFilePath(path); });
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& db : seen)
        EXPECT_EQ(db, seen.front());
    EXPECT_EQ(manager.dbQueueByFilePath(path), manager.dbQueueByFilePath(path));
    // Another text for the same file is another entry.
    const QString other = QDir(folder.path()).filePath(u"./a.db"_s);
    EXPECT_NE(manager.dbByFilePath(other), seen.front());
    EXPECT_NE(manager.dbQueueByFilePath(other), manager.dbQueueByFilePath(path));
    EXPECT_EQ(manager.dbByQueue(*manager.dbQueueByFilePath(path)), seen.front());
    EXPECT_EQ(manager.dbByQueue(ZEBDBQueue(QString())), nullptr);
}

TEST_F(ZEBDBFilesTest, QueuesRunInOrderAndTransactionsCommitOrRollBack)
{
    const QString path = pathOf(u"q.db"_s);
    sdktest::TestRecordClass table(u"item"_s, ZEBDBConfig{path, false, {}});
    const auto db = manager.dbByFilePath(path);
    const auto queue = manager.dbQueueByFilePath(path);
    queue->inDatabase([&] {
        db->setTableClass(&table);
        ASSERT_TRUE(db->executeUpdate(u"CREATE TABLE item (n INTEGER)"_s));
    });

    std::vector<int> order;
    std::atomic<bool> onQueue{true};
    for (int i = 0; i < 5; ++i) {
        queue->inDatabase([&, i] {
            onQueue = onQueue && queue->queue()->isCurrent();
            order.push_back(i);
        });
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(onQueue);

    queue->inTransaction([&](bool* rollback) {
        db->SET(u"n"_s, 1).INSERT();
        *rollback = true;
    });
    queue->inTransaction([&](bool*) { db->SET(u"n"_s, 2).INSERT(); });
    queue->inTransactionOnMainThread([&](bool*) { db->SET(u"n"_s, 3).INSERT(); });
    queue->inDatabase([&] {
        const QVariantList& rows = db->executeQuery(u"SELECT n FROM item ORDER BY n"_s);
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].toMap().value(u"n"_s), 2);
        EXPECT_EQ(rows[1].toMap().value(u"n"_s), 3);
    });

    // Closing waits behind the queued work; the next statement opens the file again.
    std::atomic<int> ran{0};
    queue->queue()->async([&] { ++ran; });
    bool completed = false;
    ZEBDBUtil::waitUntilAllDBOperationsAreFinished([&] { completed = true; });
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(completed);
    queue->inDatabase([&] { EXPECT_EQ(db->COUNT(), 2u); });
}

TEST_F(ZEBDBFilesTest, VersionsByPath)
{
    const QString path = pathOf(u"v.db"_s);
    sdktest::TestRecordClass table(u"t"_s, ZEBDBConfig{path, false, {}});
    manager.dbByFilePath(path)->setTableClass(&table);
    EXPECT_EQ(ZEBDBUtil::databaseVersionWithPath(path), u"0"_s);
    ZEBDBUtil::setDatabaseVersionWithPath(path, 3);
    EXPECT_EQ(ZEBDBUtil::databaseVersionWithPath(path), u"3"_s);
}

TEST_F(ZEBDBFilesTest, APlainFileIsConvertedAndOpenedWithTheKey)
{
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing);
        const QString path = pathOf(existing ? u"plain.db"_s : u"missing.db"_s);
        if (existing)
            makePlainFile(path);
        sdktest::TestRecordClass note(u"note"_s, ZEBDBConfig{path, true, u"pa'ss"_s});
        ZEBDatabaseInternal db;
        db.setTableClass(&note);
        ASSERT_NE(db.database(), nullptr);
        EXPECT_TRUE(ZEBDBEncryptManager::databaseEncryptedAlreadyWithPath(path));
        EXPECT_FALSE(QFile::exists(ZEBDBEncryptManager::encryptedDatabaseTemporaryPath(path)));
        EXPECT_TRUE(db.existsTable(u"testencrypto"_s));
        if (existing) {
            const QVariantList& rows = db.executeQuery(u"SELECT body FROM note"_s);
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0].toMap().value(u"body"_s), u"kept"_s);
        }
        // Reopened after close, the encrypted file opens with the key again.
        db.close();
        EXPECT_TRUE(db.existsTable(u"testencrypto"_s));
    }
}

TEST_F(ZEBDBFilesTest, AFailedConversionKeepsThePlainFile)
{
    platform::setSoftAssertStops(false);
    const QString path = pathOf(u"busy.db"_s);
    makePlainFile(path);
    // Another connection of the process holds the file: it may not be replaced under it.
    DbConnection holder(path);
    ASSERT_TRUE(holder.open());
    sdktest::TestRecordClass note(u"note"_s, ZEBDBConfig{path, true, u"key"_s});
    ZEBDatabaseInternal db;
    db.setTableClass(&note);
    EXPECT_EQ(db.database(), nullptr); // a plain file is never used where encryption is asked
    EXPECT_FALSE(QFile::exists(ZEBDBEncryptManager::encryptedDatabaseTemporaryPath(path)));
    holder.close();
    DbConnection plain(path);
    ASSERT_TRUE(plain.open());
    auto rows = plain.executeQuery(u"SELECT body FROM note"_s);
    ASSERT_TRUE(rows.ok());
    ASSERT_TRUE(rows.value().next());
    EXPECT_EQ(rows.value().text(0), u"kept"_s);
    platform::setSoftAssertStops(true);
}

TEST(ZEBDataDigestTest, DigestTextsOfAbc)
{
    const QByteArray abc("abc");
    struct Case {
        const char* name;
        QString (*digest)(const QByteArray&);
        const char* expected;
    };
    const Case cases[] = {
        {"md2", zeb_md2String, "da853b0d3f88d99b30283a69e6ded6bb"},
        {"md4", zeb_md4String, "a448017aaf21d8525fc10ae87aa6729d"},
        {"md5", zeb_md5String, "900150983cd24fb0d6963f7d28e17f72"},
        {"sha1", zeb_sha1String, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"sha224", zeb_sha224String, "23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7"},
        {"sha256", zeb_sha256String, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"sha384", zeb_sha384String,
         "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
        {"sha512", zeb_sha512String,
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
        {"hex", zeb_hexadedimalString, "616263"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.digest(abc), QString::fromLatin1(c.expected)) << c.name;
    EXPECT_EQ(zeb_md5String32(u"abc"_s), u"900150983cd24fb0d6963f7d28e17f72"_s);
    EXPECT_EQ(zeb_md5String16(u"abc"_s), u"3cd24fb0d6963f7d"_s);
    EXPECT_TRUE(zeb_md5String16(QString()).isNull());
    const unsigned char bytes[] = {0x0a, 0xff};
    EXPECT_EQ(zeb_stringFromDigest(bytes, 2), u"0aff"_s);
    EXPECT_EQ(zeb_stringFromDigest(bytes, 0), u""_s);
}

// Its own process: no queue has been made yet.
TEST(ZEBDBUtilWithoutQueuesTest, CompletesAtOnce)
{
    bool completed = false;
    ZEBDBUtil::waitUntilAllDBOperationsAreFinished([&] { completed = true; });
    EXPECT_TRUE(completed);
}

} // namespace
