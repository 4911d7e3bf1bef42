// The account record both ways (server replies and stored texts), its equality, and the info
// store on a database file of its own, upgrades included.
#include "public_service/db/PublicSrvInfoDao.h"
#include "public_service/model/PublicSrvInfo.h"

#include "foundation/db/DbConnection.h"

#include "testsupport/TempDir.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace {

const QVariant kNull = QVariant::fromValue(nullptr);

PublicSrvInfo filledRecord()
{
    PublicSrvInfo info;
    info.desc = QStringLiteral("图书馆的服务号");
    info.name = QStringLiteral("O'Brien \"Library\"");
    info.pspid = QStringLiteral("18446744073709551615");
    info.status = 1;
    info.accountStatus = 4;
    info.sub_time = QDateTime(QDate(2025, 9, 1), QTime(0, 0), Qt::UTC);
    info.unsub_time = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
    info.subcount = 1200;
    info.subway = 2;
    info.type = 3;
    info.qrurl = QStringLiteral("https://p/qr?id=1&x=2");
    info.mode = 5;
    info.logo = QStringLiteral("logo-1");
    info.auth = 1;
    info.star = 4;
    info.regtype = 7;
    info.psp_status = 2;
    info.appmark = QStringLiteral("lib");
    info.url = QStringLiteral("https://p/logo.png");
    info.needReceiveMsg = false;
    info.menuUpdateTime = 1700000000.25;
    info.menuJsonStr = QStringLiteral(R"({"button":[]})");
    return info;
}

// Every field of the record, for comparing two records wholly (equality compares only the id
// and the type).
QStringList fields(const PublicSrvInfo& info)
{
    return {info.desc,
            info.name,
            info.pspid,
            QString::number(info.status),
            QString::number(info.accountStatus),
            info.sub_time.toString(Qt::ISODate),
            info.unsub_time.toString(Qt::ISODate),
            QString::number(info.subcount),
            QString::number(info.subway),
            QString::number(info.type),
            info.qrurl,
            QString::number(info.mode),
            info.logo,
            QString::number(info.auth),
            QString::number(info.star),
            QString::number(info.regtype),
            QString::number(info.psp_status),
            info.appmark,
            info.url,
            info.needReceiveMsg ? QStringLiteral("on") : QStringLiteral("off"),
            QString::number(info.menuUpdateTime, 'f', 3),
            info.menuJsonStr};
}

TEST(PublicSrvInfoTest, AccountIdsAsNumbersOrDigitsGiveTheSameRecord)
{
    struct Case {
        const char* name;
        QVariant pspid;
        QString expected;
    };
    const Case cases[] = {
        {"number", QVariant::fromValue<qlonglong>(1234), QStringLiteral("1234")},
        {"digits", QStringLiteral("1234"), QStringLiteral("1234")},
        {"largest unsigned as digits", QStringLiteral("18446744073709551615"), QStringLiteral("18446744073709551615")},
        {"largest unsigned as number", QVariant::fromValue<qulonglong>(18446744073709551615ULL),
         QStringLiteral("18446744073709551615")},
        {"missing", QVariant(), QStringLiteral("0")},
        {"null", kNull, QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        QVariantMap reply{{QStringLiteral("type"), 2}};
        if (c.pspid.isValid())
            reply.insert(QStringLiteral("pspid"), c.pspid);
        EXPECT_EQ(PublicSrvInfo::initWithDictionary(reply).pspid, c.expected) << c.name;
    }
    const QVariantMap asNumber{{QStringLiteral("pspid"), 1234}, {QStringLiteral("type"), 2}};
    const QVariantMap asText{{QStringLiteral("pspid"), QStringLiteral("1234")}, {QStringLiteral("type"), QStringLiteral("2")}};
    EXPECT_EQ(PublicSrvInfo::initWithDictionary(asNumber), PublicSrvInfo::initWithDictionary(asText));
}

TEST(PublicSrvInfoTest, MissingAndNullValuesGiveTheDefaults)
{
    const QVariantMap reply{{QStringLiteral("name"), kNull},   {QStringLiteral("status"), kNull},
                            {QStringLiteral("url"), kNull},    {QStringLiteral("needReceiveMsg"), kNull},
                            {QStringLiteral("regtype"), kNull}};
    for (const QVariantMap& dictionary : {QVariantMap(), reply}) {
        const PublicSrvInfo info = PublicSrvInfo::initWithDictionary(dictionary);
        PublicSrvInfo defaults;
        defaults.pspid = QStringLiteral("0");
        EXPECT_EQ(fields(info), fields(defaults));
        EXPECT_TRUE(info.name.isNull());
        EXPECT_TRUE(info.needReceiveMsg) << "the receive switch is on unless stored off";
    }
}

TEST(PublicSrvInfoTest, ReceiveSwitchReadsStoredTexts)
{
    EXPECT_FALSE(PublicSrvInfo::initWithDictionary({{QStringLiteral("needReceiveMsg"), QStringLiteral("0")}}).needReceiveMsg);
    EXPECT_TRUE(PublicSrvInfo::initWithDictionary({{QStringLiteral("needReceiveMsg"), QStringLiteral("1")}}).needReceiveMsg);
    EXPECT_FALSE(PublicSrvInfo::initWithDictionary({{QStringLiteral("needReceiveMsg"), false}}).needReceiveMsg);
}

TEST(PublicSrvInfoTest, DictionaryRoundTripKeepsEveryField)
{
    const PublicSrvInfo info = filledRecord();
    const QVariantMap dictionary = info.convertToDictionary();
    EXPECT_EQ(dictionary.value(QStringLiteral("description")), info.desc);
    EXPECT_FALSE(dictionary.contains(QStringLiteral("desc")));
    EXPECT_EQ(dictionary.value(QStringLiteral("needReceiveMsg")).toLongLong(), 0);
    EXPECT_EQ(fields(PublicSrvInfo::initWithDictionary(dictionary)), fields(info));

    // Texts never set stay out; numbers are always there.
    const QVariantMap empty = PublicSrvInfo().convertToDictionary();
    EXPECT_FALSE(empty.contains(QStringLiteral("name")));
    EXPECT_FALSE(empty.contains(QStringLiteral("sub_time")));
    EXPECT_EQ(empty.value(QStringLiteral("subcount")).toLongLong(), 0);
    EXPECT_EQ(empty.value(QStringLiteral("needReceiveMsg")).toLongLong(), 1);
}

TEST(PublicSrvInfoTest, EqualityAndHashUseTheLowIdBitsAndTheType)
{
    const auto record = [](const char* pspid, std::int64_t type) {
        PublicSrvInfo info;
        info.pspid = QString::fromLatin1(pspid);
        info.type = type;
        return info;
    };
    // 4294967296 + 7 and 7 agree in their low 32 bits.
    EXPECT_EQ(record("4294967303", 1), record("7", 1));
    EXPECT_EQ(qHash(record("4294967303", 1)), qHash(record("7", 1)));
    EXPECT_NE(record("7", 1), record("7", 2));
    EXPECT_NE(record("7", 1), record("8", 1));
    const QSet<PublicSrvInfo> set{record("4294967303", 1), record("7", 1), record("7", 2)};
    EXPECT_EQ(set.size(), 2);
}

// The store over a database file of the test's own.
class TestInfoDao : public PublicSrvInfoDao {
public:
    explicit TestInfoDao(std::shared_ptr<DatabaseQueueRecusive> queue) : m_queue(std::move(queue)) {}
    std::shared_ptr<DatabaseQueueRecusive> queue() const override { return m_queue; }

private:
    std::shared_ptr<DatabaseQueueRecusive> m_queue;
};

const QString kCreateInfo = QStringLiteral(
    "CREATE TABLE PublicSrvInfo (pspid integer NOT NULL,pspkey text NOT NULL,pspvalue text  NOT NULL,constraint "
    "pk_PublicSrvInfo primary key (pspid,pspkey) )");

class PublicSrvInfoStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DbConnection templateDb(templatePath);
        ASSERT_TRUE(templateDb.open());
        ASSERT_TRUE(templateDb.executeStatements(kCreateInfo));
    }

    // Runs SQL on the user file; fails the test when it does not succeed.
    void execute(const QString& sql)
    {
        DbConnection db(userPath);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.executeStatements(sql)) << sql.toStdString();
    }

    // The table's columns, or "no table".
    QStringList columns()
    {
        DbConnection db(userPath);
        if (!db.open())
            return {QStringLiteral("no file")};
        auto rows = db.executeQuery(QStringLiteral("PRAGMA table_info(PublicSrvInfo)"));
        QStringList names;
        while (rows && rows.value().next())
            names << rows.value().text(QStringLiteral("name"));
        return names.isEmpty() ? QStringList{QStringLiteral("no table")} : names;
    }

    // The table's rows as "id key value".
    QStringList rows()
    {
        DbConnection db(userPath);
        if (!db.open())
            return {QStringLiteral("no file")};
        auto result = db.executeQuery(QStringLiteral("SELECT pspid, pspkey, pspvalue FROM PublicSrvInfo"));
        QStringList texts;
        while (result && result.value().next())
            texts << QStringLiteral("%1 %2 %3").arg(result.value().text(0), result.value().text(1), result.value().text(2));
        return texts;
    }

    testsupport::TempDir dir;
    QString templatePath = dir.filePath(QStringLiteral("user.db"));
    QString userPath = dir.filePath(QStringLiteral("1033000002.db"));
};

TEST_F(PublicSrvInfoStoreTest, NamesItsTableAndColumns)
{
    const PublicSrvInfoDao& dao = PublicSrvInfoDao::instance();
    EXPECT_EQ(QStringList({dao.table(), dao.identification(), dao.key(), dao.value()}),
              QStringList({QStringLiteral("PublicSrvInfo"), QStringLiteral("pspid"), QStringLiteral("pspkey"),
                           QStringLiteral("pspvalue")}));
    EXPECT_FALSE(dao.queue()) << "no user database before a login";
}

TEST_F(PublicSrvInfoStoreTest, RecordsSurviveTheStore)
{
    execute(kCreateInfo);
    TestInfoDao dao(DatabaseQueueRecusive::databaseQueueWithPath(userPath));
    const PublicSrvInfo info = filledRecord();
    ASSERT_TRUE(dao.addRecords(info.convertToDictionary(), info.pspidNumber()));

    const std::optional<QVariantMap> stored = dao.recordsForIdentification(info.pspidNumber());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value(QStringLiteral("needReceiveMsg")), QStringLiteral("0"));
    EXPECT_EQ(fields(PublicSrvInfo::initWithDictionary(*stored)), fields(info));
    EXPECT_EQ(dao.allIdentification(), QList<std::uint64_t>({info.pspidNumber()}));
}

TEST_F(PublicSrvInfoStoreTest, UpgradesFromEachVersionAndAgain)
{
    const QStringList keyValue{QStringLiteral("pspid"), QStringLiteral("pspkey"), QStringLiteral("pspvalue")};
    const QStringList withSpares = keyValue + QStringList{QStringLiteral("star"), QStringLiteral("regtype"),
                                                          QStringLiteral("psp_status"), QStringLiteral("appmark")};
    struct Case {
        const char* name;
        QString before; // the user file's schema before the upgrade
        std::int64_t oldVersion;
        QStringList after;
        QStringList afterAgain; // when the next login upgrades from the same version once more
    };
    const Case cases[] = {
        {"a file of an earlier build without the table", QStringLiteral("CREATE TABLE other (x)"), 22, keyValue,
         withSpares},
        {"version 21 with the table", kCreateInfo, 21, keyValue, keyValue},
        {"version 22 gains the spare columns", kCreateInfo, 22, withSpares, withSpares},
        {"version 25 with one spare already", kCreateInfo + QStringLiteral(";ALTER TABLE PublicSrvInfo ADD COLUMN star INT"),
         25, withSpares, withSpares},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(!QFile::exists(userPath) || QFile::remove(userPath));
        execute(c.before);
        const bool hadTable = c.before.contains(QStringLiteral("PublicSrvInfo"));
        if (hadTable)
            execute(QStringLiteral("INSERT INTO PublicSrvInfo (pspid, pspkey, pspvalue) VALUES (7, 'name', 'kept')"));
        EXPECT_TRUE(PublicSrvInfoDao::databaseUpdateAtPath(userPath, templatePath, c.oldVersion));
        EXPECT_EQ(columns(), c.after);
        EXPECT_TRUE(PublicSrvInfoDao::databaseUpdateAtPath(userPath, templatePath, c.oldVersion));
        EXPECT_EQ(columns(), c.afterAgain);
        EXPECT_EQ(rows(), hadTable ? QStringList{QStringLiteral("7 name kept")} : QStringList());
    }
}

TEST_F(PublicSrvInfoStoreTest, AFailedUpgradeCommitsNothing)
{
    // A template without the table cannot bring it; the other table must not be touched either.
    DbConnection templateDb(templatePath);
    ASSERT_TRUE(templateDb.open());
    ASSERT_TRUE(templateDb.executeStatements(QStringLiteral("DROP TABLE PublicSrvInfo")));
    execute(QStringLiteral("CREATE TABLE other (x)"));
    EXPECT_FALSE(PublicSrvInfoDao::databaseUpdateAtPath(userPath, templatePath, 21));
    EXPECT_EQ(columns(), QStringList{QStringLiteral("no table")});

    EXPECT_FALSE(PublicSrvInfoDao::databaseUpdateAtPath(dir.path(), templatePath, 22)) << "a folder is no database";
}

} // namespace
