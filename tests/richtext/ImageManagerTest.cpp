// The smiley and emoji tables read from the application's smiley resources, and each user's
// recently used smileys.
#include "richtext/ImageManager.h"

#include "user/core/CurUserInfo.h"

#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString smileyResources()
{
    return QStringLiteral(TOVANE_SOURCE_DIR "/resources/smiley");
}

const ImageManager& shippedTables()
{
    static const ImageManager tables(smileyResources());
    return tables;
}

QList<int> idRange(int first, int last)
{
    QList<int> ids;
    for (int id = first; id <= last; ++id)
        ids.append(id);
    return ids;
}

TEST(ImageManagerTablesTest, TheKeyboardListsTheSystemSmileysInItsOrder)
{
    const ImageManager& tables = shippedTables();
    const QList<int> expected = idRange(1001, 1105) + idRange(0, 29) + idRange(124, 153) + idRange(105, 120);
    EXPECT_EQ(tables.smileyCount(), 181);
    EXPECT_EQ(tables.arraySmileyKeys(), expected);
    EXPECT_EQ(tables.dicExtSmileyKey().value(ImageManager::kCatSet), idRange(281, 296));
    EXPECT_EQ(tables.dicExtSmileyKey().value(ImageManager::kCosSet), idRange(1120, 1135));
}

TEST(ImageManagerTablesTest, ExtendedSetsAreCountedByName)
{
    const struct {
        const char* set;
        int count;
    } cases[] = {{"cat", 16}, {"cos", 16}, {"dog", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(shippedTables().extSmileyCount(QString::fromUtf8(c.set)), c.count) << c.set;
}

TEST(ImageManagerTablesTest, EverySmileyHasADistinctPictureAnimatedWhereItsRangeIs)
{
    const ImageManager& tables = shippedTables();
    QList<int> withPictures = tables.arraySmileyKeys() + idRange(121, 123) + idRange(281, 296) + idRange(1120, 1135);
    EXPECT_EQ(tables.dicSmileyImage().size(), withPictures.size());
    QSet<QByteArray> seen;
    for (const int id : withPictures) {
        const AnimatedImage picture = tables.smileyForId(id);
        ASSERT_FALSE(picture.isNull()) << id;
        const bool animated = id < 1001 || (id >= 1120 && id <= 1135);
        EXPECT_EQ(picture.isAnimated(), animated) << id;
        const QImage first = picture.firstFrame().convertToFormat(QImage::Format_ARGB32);
        const QByteArray digest = QCryptographicHash::hash(
            QByteArrayView(reinterpret_cast<const char*>(first.constBits()), first.sizeInBytes()), QCryptographicHash::Sha1);
        EXPECT_TRUE(!seen.contains(digest)) << "smiley " << id << " looks like another";
        seen.insert(digest);
    }
    EXPECT_TRUE(tables.smileyForId(400).isNull());
    EXPECT_TRUE(tables.smileyForId(-1).isNull());
}

TEST(ImageManagerTablesTest, ASystemSmileyStandsALineOfTextHighAndAStickerAtItsArtworksSize)
{
    const struct {
        int id;
        QSizeF points;
    } cases[] = {{0, {24, 24}}, {135, {24, 24}}, {1103, {24, 24}}, {281, {48, 48}}, {1120, {48, 48}}};
    for (const auto& c : cases)
        EXPECT_EQ(shippedTables().smileyForId(c.id).size(), c.points) << c.id;
}

TEST(ImageManagerTablesTest, NamesAndEmoji)
{
    const ImageManager& tables = shippedTables();
    EXPECT_FALSE(tables.arrEmojiSmiley().isEmpty());
    for (const int id : tables.arraySmileyKeys()) {
        const QString name = tables.smileyNameForId(id);
        EXPECT_NE(name, ImageManager::kUnnamedSmiley) << id;
        EXPECT_EQ(tables.smileyIdForName(name), id) << "names are unique in the shipped table";
    }
    EXPECT_EQ(tables.smileyNameForId(400), QStringLiteral("表情"));
    EXPECT_FALSE(tables.smileyIdForName(QStringLiteral("表情")));
}

class ImageManagerFixtureTablesTest : public ::testing::Test {
protected:
    void writeNames(const QVariantMap& names)
    {
        ASSERT_TRUE(platform::PropertyList::writeFile(folder.filePath(QStringLiteral("Smiley.plist")), names,
                                                      platform::PropertyListFormat::Xml));
    }
    testsupport::TempDir folder;
};

TEST_F(ImageManagerFixtureTablesTest, ANameSharedByIdsStandsForTheLowestId)
{
    writeNames({{QStringLiteral("10"), QStringLiteral("双名")},
                {QStringLiteral("3"), QStringLiteral("双名")},
                {QStringLiteral("200"), QStringLiteral("双名")},
                {QStringLiteral("7"), QString()},
                {QStringLiteral("x"), QStringLiteral("无号")}});
    const ImageManager tables(folder.path());
    EXPECT_EQ(tables.smileyIdForName(QStringLiteral("双名")), 3);
    EXPECT_EQ(tables.smileyNameForId(7), QStringLiteral("表情")) << "an empty name reads as none";
    EXPECT_FALSE(tables.smileyIdForName(QString()));
    EXPECT_FALSE(tables.smileyIdForName(QStringLiteral("无号"))) << "a key that is no number names no id";
}

// The table decodes a picture when it is first asked for, once: a file changed after the table
// was made shows its new picture, and every later answer shares the same decoded frames. A file
// that is no picture has no entry.
TEST_F(ImageManagerFixtureTablesTest, APictureIsDecodedWhenFirstAskedForAndOnce)
{
    writeNames({{QStringLiteral("1001"), QStringLiteral("笑")}, {QStringLiteral("1002"), QStringLiteral("哭")}});
    const auto writePicture = [this](int side) {
        QImage picture(side, side, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        return picture.save(folder.filePath(QStringLiteral("smiley1001.png")));
    };
    ASSERT_TRUE(writePicture(8));
    QFile notAPicture(folder.filePath(QStringLiteral("smiley1002.png")));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly) && notAPicture.write("not a picture") > 0);
    notAPicture.close();

    const ImageManager tables(folder.path());
    ASSERT_TRUE(writePicture(12));
    // A system smiley's artwork is double scale: 12 pixels stand 6 points.
    const AnimatedImage first = tables.smileyForId(1001);
    EXPECT_EQ(first.size(), QSizeF(6, 6)) << "decoded when asked for, not when the table was made";
    ASSERT_TRUE(writePicture(16));
    const AnimatedImage again = tables.smileyForId(1001);
    EXPECT_EQ(again.size(), QSizeF(6, 6)) << "decoded once";
    EXPECT_EQ(again.firstFrame().cacheKey(), first.firstFrame().cacheKey());
    EXPECT_TRUE(tables.smileyForId(1002).isNull());
    EXPECT_EQ(tables.dicSmileyImage().size(), 1);
}

TEST_F(ImageManagerFixtureTablesTest, MissingResourcesGiveEmptyTables)
{
    const ImageManager tables(folder.filePath(QStringLiteral("absent")));
    EXPECT_EQ(tables.smileyNameForId(1001), QStringLiteral("表情"));
    EXPECT_TRUE(tables.dicSmileyImage().isEmpty());
    EXPECT_TRUE(tables.arrEmojiSmiley().isEmpty());
    EXPECT_EQ(tables.smileyCount(), 181) << "the keyboard order does not depend on the files";
}

class RecentSmileyTest : public ::testing::Test {
protected:
    void SetUp() override { logIn(kAlice); }
    void TearDown() override { CurUserInfo::instance().setQwUid(0); }

    void logIn(quint64 uid)
    {
        CurUserInfo::instance().setQwUid(uid);
        manager.loadRecentSmileyForLoginUser();
    }

    // The recent list as "type:id:emoji" texts, most recent first.
    QStringList recent() const
    {
        QStringList entries;
        for (const QVariant& entry : manager.arrRecentSmiley()) {
            const QVariantMap map = entry.toMap();
            entries.append(QStringLiteral("%1:%2:%3")
                               .arg(map.value(ImageManager::kSmileyTypeKey).toInt())
                               .arg(map.value(ImageManager::kSmileyIdKey).toInt())
                               .arg(map.value(ImageManager::kEmojiKey).toString()));
        }
        return entries;
    }

    static QVariantMap smiley(int id) { return ImageManager::recentEntry(ImageManager::SystemSmiley, id); }
    static QVariantMap emoji(const QString& text) { return ImageManager::recentEntry(ImageManager::Emoji, 0, text); }

    static constexpr quint64 kAlice = 5000001;
    static constexpr quint64 kBob = 5000002;
    testsupport::TempSandbox sandbox;
    ImageManager manager{smileyResources()};
};

TEST_F(RecentSmileyTest, AUseMovesEarlierUsesOfTheSameSmileyToTheFront)
{
    const QString heart = QStringLiteral("❤");
    const QString star = QStringLiteral("⭐");
    const struct {
        const char* name;
        QList<QVariantMap> uses;
        QStringList expected;
    } cases[] = {
        {"the same system smiley twice", {smiley(5), smiley(9), smiley(5)}, {u"1:5:"_s, u"1:9:"_s}},
        {"an emoji moves its earlier copy, smileys stay",
         {emoji(heart), smiley(0), emoji(star), emoji(heart)},
         {u"2:0:❤"_s, u"2:0:⭐"_s, u"1:0:"_s}},
        {"system smiley 0 removes smiley 0, not an emoji",
         {smiley(0), emoji(heart), smiley(0)},
         {u"1:0:"_s, u"2:0:❤"_s}},
        {"a sticker and a system smiley of one id are one smiley",
         {ImageManager::recentEntry(ImageManager::CatSticker, 285), smiley(285)},
         {u"1:285:"_s}},
    };
    for (const auto& c : cases) {
        CurUserInfo::instance().setQwUid(kAlice + 100 + (&c - cases));
        manager.loadRecentSmileyForLoginUser();
        for (const QVariantMap& use : c.uses)
            manager.addRecentSmiley(use);
        EXPECT_EQ(recent(), c.expected) << c.name;
    }
}

TEST_F(RecentSmileyTest, TheListKeepsTheNewest24AndIsStoredPerUser)
{
    for (int id = 1001; id <= 1025; ++id)
        manager.addRecentSmiley(smiley(id));
    ASSERT_EQ(manager.arrRecentSmiley().size(), 24);
    EXPECT_EQ(recent().first(), u"1:1025:"_s);
    EXPECT_EQ(recent().last(), u"1:1002:"_s) << "the oldest use went";

    logIn(kBob);
    EXPECT_TRUE(manager.arrRecentSmiley().isEmpty()) << "another user has a list of his own";
    manager.addRecentSmiley(smiley(7));

    ImageManager restarted(smileyResources());
    CurUserInfo::instance().setQwUid(kAlice);
    restarted.loadRecentSmileyForLoginUser();
    EXPECT_EQ(restarted.arrRecentSmiley().size(), 24);
    const QVariantMap stored = platform::UserDefaults::standardUserDefaults()
                                   .objectForKey(ImageManager::kRecentSmileDefaultsKey)
                                   .toMap();
    EXPECT_EQ(stored.value(QString::number(kBob)).toList().size(), 1);
}

TEST_F(RecentSmileyTest, PicksSinceTheLastSendAreRecordedInPickOrderAtTheSend)
{
    manager.arrRecentSmileyTmp() = {smiley(1), emoji(QStringLiteral("⭐")), smiley(2)};
    EXPECT_TRUE(manager.arrRecentSmiley().isEmpty()) << "picks wait for the send";
    manager.addRecentSmileyFromTmpRecentSmileyArray();
    EXPECT_EQ(recent(), (QStringList{u"1:2:"_s, u"2:0:⭐"_s, u"1:1:"_s}));
    EXPECT_TRUE(manager.arrRecentSmileyTmp().isEmpty());
}

TEST_F(RecentSmileyTest, AFirstLoadStoresAnEmptyDictionary)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(ImageManager::kRecentSmileDefaultsKey);
    manager.loadRecentSmileyForLoginUser();
    EXPECT_TRUE(defaults.objectForKey(ImageManager::kRecentSmileDefaultsKey).isValid());
    EXPECT_TRUE(manager.arrRecentSmiley().isEmpty());
}

} // namespace
