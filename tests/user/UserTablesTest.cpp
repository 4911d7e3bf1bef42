#include "user/db/UserDao.h"
#include "user/db/UserFaceIncDao.h"
#include "user/model/UserFace.h"

#include "foundation/db/DbConnection.h"
#include "foundation/event/UiNotification.h"

#include "platform/NotificationCenter.h"

#include "testsupport/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

DetailUserInfoPtr person(std::uint64_t uid, const char* name, const char* note = "", const char* signature = "")
{
    auto info = std::make_shared<DetailUserInfo>();
    info->qwUid = uid;
    info->strUserName = QString::fromUtf8(name);
    info->strNoteName = QString::fromUtf8(note);
    info->strSignature = QString::fromUtf8(signature);
    info->dwSysAvatar = 2;
    info->strWemAccount = QString();
    return info;
}

// The user tables on a plain copy of the user database's template.
class UserTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString file = m_dir.filePath(QStringLiteral("user.db"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANE_RESOURCES_DIR "/user.db"), file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        m_queue = DbQueue::databaseQueueWithPath(file);
        ASSERT_TRUE(m_queue);
    }

    void execute(const QString& sql)
    {
        m_queue->inDatabase([&](DbConnection& db) { ASSERT_TRUE(db.executeUpdate(sql)); });
    }

    testsupport::TempDir m_dir;
    std::shared_ptr<DbQueue> m_queue;
    UserDao m_users{[this] { return m_queue; }};
    UserFaceIncDao m_faces{[this] { return m_queue; }};
};

} // namespace

TEST_F(UserTablesTest, WholeProfilesRoundTripAndTheUpdateKeepsTheNoteName)
{
    auto info = std::const_pointer_cast<DetailUserInfo>(person(18446744073709551615ull, "张子涵", "老张"));
    info->strNickName = QString(); // no value: stored as NULL
    info->dwType = 3;
    info->dwUnitID = 1001;
    info->isActive = true;
    info->contactOpenFlag = 1;
    ASSERT_TRUE(m_users.saveUserInfo(*info));
    auto read = m_users.getUserInfoWithUid(info->qwUid, 42); // the unit is not used
    ASSERT_TRUE(read);
    EXPECT_EQ(read->strUserName, QStringLiteral("张子涵"));
    EXPECT_TRUE(read->strNickName.isNull()) << "NULL reads back as no text";
    EXPECT_FALSE(read->strSignature.isNull());
    EXPECT_EQ(read->strNoteName, QStringLiteral("老张"));
    EXPECT_EQ(read->dwType, 3);
    EXPECT_EQ(read->dwUnitID, 1001u);
    EXPECT_TRUE(read->isActive);

    info->strNoteName = QStringLiteral("another");
    info->strSignature = QStringLiteral("new");
    ASSERT_TRUE(m_users.saveUserInfo(*info));
    read = m_users.getUserInfoWithUid(info->qwUid);
    EXPECT_EQ(read->strNoteName, QStringLiteral("老张"));
    EXPECT_EQ(read->strSignature, QStringLiteral("new"));
}

TEST_F(UserTablesTest, BatchSavesWriteTheColumnsOfTheirMode)
{
    ASSERT_TRUE(m_users.addUserInfo(*person(1, "A", "note-a", "sign-a")));
    EXPECT_TRUE(m_users.saveAllStudentUserInfo({}));
    EXPECT_FALSE(m_users.saveAllInMode({person(1, "x")}, 6));

    ASSERT_TRUE(m_users.saveAllTagListUserInfo({person(1, "A2", "friend note", "s"), person(2, "B", "nb")}));
    EXPECT_EQ(m_users.getUserInfoWithUid(1)->strNoteName, QStringLiteral("friend note"));
    EXPECT_EQ(m_users.getUserInfoWithUid(2)->strUserName, QStringLiteral("B"));
    ASSERT_TRUE(m_users.saveAllTagListUserInfo({person(4, "D"), person(4, "D2", "second note")}));
    EXPECT_EQ(m_users.getUserInfoWithUid(4)->strUserName, QStringLiteral("D2")) << "a uid given twice keeps the last";
    EXPECT_EQ(m_users.getUserInfoWithUid(4)->strNoteName, QStringLiteral("second note"));

    ASSERT_TRUE(m_users.saveAllMasterUserInfo({person(1, "A3", "master note", "master sign")}));
    const auto master = m_users.getUserInfoWithUid(1);
    EXPECT_EQ(master->strUserName, QStringLiteral("A3"));
    EXPECT_EQ(master->strNoteName, QStringLiteral("friend note"));
    EXPECT_EQ(master->strSignature, QStringLiteral("s"));

    auto student = std::const_pointer_cast<DetailUserInfo>(person(3, "C"));
    student->dwUnitID = 1001;
    ASSERT_TRUE(m_users.saveAllStudentUserInfo({student}));
    EXPECT_EQ(m_users.getUserInfoWithUid(3)->dwUnitID, 1001u) << "the class students' insert stores the unit";
}

TEST_F(UserTablesTest, AFailedRowStillWritesTheOthers)
{
    execute(QStringLiteral("CREATE TRIGGER refuse_13 BEFORE INSERT ON info WHEN NEW.uid = 13 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(m_users.saveAllDeptUserInfo({person(12, "a"), person(13, "b"), person(14, "c")}));
    EXPECT_TRUE(m_users.getUserInfoWithUid(12));
    EXPECT_FALSE(m_users.getUserInfoWithUid(13));
    EXPECT_TRUE(m_users.getUserInfoWithUid(14));
}

TEST_F(UserTablesTest, ManyProfilesInOneQuery)
{
    ASSERT_TRUE(m_users.saveAllUserInfo({person(1, "a"), person(2, "b"), person(3, "c")}));
    const auto found = m_users.getUserInfosWithUids({1, 3, 99});
    EXPECT_EQ(found.size(), 2);
    EXPECT_TRUE(found.contains(1) && found.contains(3));
    EXPECT_TRUE(m_users.getUserInfosWithUids({1, 2}, [](const DetailUserInfo&) { return false; }).isEmpty());
    EXPECT_TRUE(m_users.getUserInfosWithUids({}).isEmpty());
    ASSERT_TRUE(m_users.removeOneUserInfo(1));
    EXPECT_FALSE(m_users.getUserInfoWithUid(1));
    ASSERT_TRUE(m_users.removeAllUserInfo());
    EXPECT_TRUE(m_users.getUserInfosWithUids({2, 3}).isEmpty());
}

TEST_F(UserTablesTest, ProfilesOfMoreUidsThanOneStatementBindsAreAllRead)
{
    QList<DetailUserInfoPtr> people;
    QList<std::uint64_t> uids;
    for (std::uint64_t uid = 1; uid <= 1200; ++uid) {
        people.append(person(uid, "p"));
        uids.append(uid);
    }
    ASSERT_TRUE(m_users.saveAllUserInfo(people));
    uids.append(5000); // not stored
    const auto found = m_users.getUserInfosWithUids(uids);
    EXPECT_EQ(found.size(), 1200);
    EXPECT_TRUE(found.contains(1) && found.contains(1200) && !found.contains(5000));
}

TEST_F(UserTablesTest, SignatureAndNicknameChangesPostTheirEvents)
{
    ASSERT_TRUE(m_users.addUserInfo(*person(7, "a")));
    QList<std::pair<QString, quint64>> events;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    auto record = [&](const platform::Notification& n) {
        const UiNotification* event = UiNotification::from(n);
        ASSERT_TRUE(event);
        events.append({n.name, event->exData().toULongLong()});
    };
    const auto signToken = center.addObserver(QStringLiteral("1202"), record);
    const auto nickToken = center.addObserver(QStringLiteral("1203"), record);
    ASSERT_TRUE(m_users.updateSign(7, QStringLiteral("sig")));
    ASSERT_TRUE(m_users.updateNickName(7, QStringLiteral("nick")));
    ASSERT_TRUE(m_users.updateAvatarChange(7, 9));
    const auto read = m_users.getUserInfoWithUid(7);
    EXPECT_EQ(read->strSignature, QStringLiteral("sig"));
    EXPECT_EQ(read->strNickName, QStringLiteral("nick"));
    EXPECT_EQ(read->dwAvatarChange, 9u);
    EXPECT_EQ(events, (QList<std::pair<QString, quint64>>{{QStringLiteral("1202"), 7}, {QStringLiteral("1203"), 7}}));
}

TEST_F(UserTablesTest, AvatarChangeIncrementsKeepTheNewestTimes)
{
    EXPECT_EQ(m_faces.getLastUserShowUpdateTime(), 0u);
    EXPECT_TRUE(m_faces.saveUserFaceIncrement({}, 3));
    ASSERT_TRUE(m_faces.saveUserFaceIncrement({UserFaceInc{5, 100, 200, 0}}, 3));
    EXPECT_EQ(m_faces.getUserFaceIncrementByUid(5), (UserFaceInc{5, 100, 200, 0}));

    ASSERT_TRUE(m_faces.saveUserFaceIncrement({UserFaceInc{5, 150, 999, 1}}, UserFaceIncDao::kAvatarTime));
    EXPECT_EQ(m_faces.getUserFaceIncrementByUid(5), (UserFaceInc{5, 150, 200, 1}));
    EXPECT_EQ(m_faces.getLastUserAvatarUpdateTime(), 150u);

    ASSERT_TRUE(m_faces.addUserFaceIncrement(UserFaceInc{6, 50, 0, 0}));
    EXPECT_TRUE(m_faces.addUserFaceIncrement(std::nullopt));
    EXPECT_TRUE(m_faces.existShowForUid(5));
    EXPECT_FALSE(m_faces.existShowForUid(6));
    EXPECT_FALSE(m_faces.existShowForUid(7));
    EXPECT_EQ(m_faces.getUserFaceIncrementByArrayUid({5, 7, 6}).size(), 2);
}

// A database made from the template before it had the name look-ups' indexes.
TEST_F(UserTablesTest, AnUpgradeGivesAnOlderFileTheNameIndexesWhichTheLookUpsUse)
{
    const QString file = m_dir.filePath(QStringLiteral("user.db"));
    for (const char* index : {"idx_info_username", "idx_info_notename", "idx_info_nickname"})
        execute(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
    ASSERT_TRUE(m_users.addUserInfo(*person(7, "kept")));
    const auto schema = [&](const QString& sql, int column = 0) {
        QStringList lines;
        m_queue->inDatabase([&](DbConnection& db) {
            auto rows = db.executeQuery(sql);
            ASSERT_TRUE(rows);
            while (rows.value().next())
                lines << rows.value().text(column);
        });
        return lines;
    };
    const QString indexes = QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name='info' "
                                           "AND name LIKE 'idx_%' ORDER BY name");
    ASSERT_TRUE(schema(indexes).isEmpty());

    // Twice: the second finds everything there and changes nothing.
    for (int run = 0; run < 2; ++run)
        ASSERT_TRUE(UserDao::databaseUpdateAtPath(file, QStringLiteral(TOVANE_RESOURCES_DIR "/user.db"))) << run;
    EXPECT_EQ(schema(indexes), (QStringList{QStringLiteral("idx_info_nickname"), QStringLiteral("idx_info_notename"),
                                            QStringLiteral("idx_info_username")}));
    EXPECT_EQ(m_users.getUserInfoWithUid(7)->strUserName, QStringLiteral("kept"));
    const QString planned = schema(QStringLiteral("EXPLAIN QUERY PLAN SELECT uid FROM info WHERE username='a' "
                                                  "OR notename='a' OR nickname='a'"),
                                   3)
                                .join(QLatin1Char('\n'));
    EXPECT_FALSE(planned.contains(QStringLiteral("SCAN"))) << qPrintable(planned);

    EXPECT_FALSE(UserDao::databaseUpdateAtPath(m_dir.path(), QStringLiteral(TOVANE_RESOURCES_DIR "/user.db")))
        << "a folder is no database";
}

// An index is only speed: one that an older table cannot take fails no upgrade (a failed upgrade
// resets the user's databases).
TEST(UserTableUpgrade, AnIndexTheTableCannotTakeIsLeftOutAndTheUpgradeGoesOn)
{
    testsupport::TempDir dir;
    const QString file = dir.filePath(QStringLiteral("user.db"));
    {
        DbConnection db(file);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.executeUpdate(QStringLiteral("CREATE TABLE info (uid integer NOT NULL, username text)")));
    }
    EXPECT_TRUE(UserDao::databaseUpdateAtPath(file, QStringLiteral(TOVANE_RESOURCES_DIR "/user.db")));
    DbConnection db(file);
    ASSERT_TRUE(db.open());
    auto rows = db.executeQuery(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'idx_info_username'"));
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows.value().next()) << "the index the table can take is made";
}

TEST(UserFaceModels, ReadFromTheServiceReplies)
{
    const auto increment = UserFaceInc::fromJSONDictionary(
        QVariantMap{{QStringLiteral("uid"), 5}, {QStringLiteral("facetime"), 7}, {QStringLiteral("extra"), 1}});
    ASSERT_TRUE(increment);
    EXPECT_EQ(*increment, (UserFaceInc{5, 7, 0, 0}));
    EXPECT_FALSE(UserFaceInc::fromJSONDictionary(QStringLiteral("no object")));

    const UserFace face = UserFace::initWithDictionary(QVariantMap{{QStringLiteral("uid"), 5},
                                                                   {QStringLiteral("updatetime"), 3}});
    EXPECT_TRUE(face.avatarUrl.isNull());
    EXPECT_EQ(face.avatarUid, QVariant(5));
    EXPECT_EQ(face.avatarUpdatetime, 3u);
    EXPECT_EQ(UserFace::initWithDictionary(std::nullopt).avatarUpdatetime, 0u);
}
