// The freshman welcome's tables: the upserts that keep a row's first writer, the applied flag
// moving a senior between the two lists, the two junior tables kept apart, rows without a user
// id hidden, and the role row read as the last of several.
#include "WelcomeStoreEnvironment.h"

#include "find_friend/junior_and_senior/db/JuniorAndSeniorDao.h"

#include "user/core/CurUserInfo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

SeniorInfoPtr senior(quint64 uid, const QString& name)
{
    auto record = std::make_shared<SeniorInfo>();
    record->uid = uid;
    record->name = name;
    record->hometownCode = u"350200"_s;
    record->highSchoolCode = u"35020001"_s;
    record->seniorDeclar = u"5a2m6ZW/"_s;
    record->professionalName = u"计算机"_s;
    record->sex = 2;
    record->joinDate = u"2021"_s;
    return record;
}

JuniorInfoPtr junior(quint64 uid, const QString& name, bool agreed = false)
{
    auto record = std::make_shared<JuniorInfo>();
    record->uid = uid;
    record->name = name;
    record->sex = 1;
    record->joinDate = u"2025"_s;
    record->professionName = u"数学"_s;
    record->isAgree = agreed;
    return record;
}

QList<quint64> uids(const auto& records)
{
    QList<quint64> found;
    for (const auto& record : records)
        found.append(record->uid);
    return found;
}

class JuniorAndSeniorDaoTest : public WelcomeStoreEnvironment {
protected:
    void SetUp() override
    {
        WelcomeStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
    }

    JuniorAndSeniorDao& dao = JuniorAndSeniorDao::instance();
};

} // namespace

TEST_F(JuniorAndSeniorDaoTest, StoringASeniorAgainUpdatesItsRowAndKeepsTheFirstWriter)
{
    ASSERT_TRUE(dao.addSeniorRecord({senior(100001, u"张磊"_s)}));
    CurUserInfo::instance().setQwUid(kMe + 1); // another user's write of the same senior
    auto renamed = senior(100001, u"张磊二"_s);
    renamed->sex = 1;
    ASSERT_TRUE(dao.addSeniorRecord({renamed}));

    EXPECT_EQ(userColumn(u"select kivuid from seniorRelation"_s), QStringList{QString::number(kMe)});
    const SeniorInfoList stored = dao.getNotApplyForTutorSeniorsList();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]->name, u"张磊二"_s);
    EXPECT_EQ(stored[0]->sex, 1);
    EXPECT_EQ(stored[0]->hometownCode, u"350200"_s);
    EXPECT_EQ(stored[0]->seniorDeclar, u"5a2m6ZW/"_s);
    EXPECT_EQ(stored[0]->joinDate, u"2021"_s);
    EXPECT_FALSE(stored[0]->isApplideForTutor);
}

TEST_F(JuniorAndSeniorDaoTest, TheAppliedFlagMovesASeniorBetweenTheTwoLists)
{
    auto seen = senior(100001, u"张磊"_s);
    ASSERT_TRUE(dao.addSeniorRecord({seen, senior(100002, u"王刚"_s)}));
    EXPECT_EQ(uids(dao.getNotApplyForTutorSeniorsList()), (QList<quint64>{100001, 100002}));
    EXPECT_TRUE(dao.getAppliedForTutorSeniorsListOnMainThread().isEmpty());

    ASSERT_TRUE(dao.addAppliedSeniorRecord({seen}));
    EXPECT_TRUE(seen->isApplideForTutor) << "the caller's record is marked";
    EXPECT_EQ(uids(dao.getAppliedForTutorSeniorsListOnMainThread()), QList<quint64>{100001});
    EXPECT_EQ(uids(dao.getNotApplyForTutorSeniorsList()), QList<quint64>{100002});

    ASSERT_TRUE(dao.updateSeniorApllyForTutor(false, 100001));
    ASSERT_TRUE(dao.updateSeniorClassInfo(u"2101"_s, 100001));
    const SeniorInfoList back = dao.getNotApplyForTutorSeniorsList();
    ASSERT_EQ(uids(back), (QList<quint64>{100001, 100002}));
    EXPECT_EQ(back[0]->className, u"2101"_s);
}

TEST_F(JuniorAndSeniorDaoTest, AnAgreedJuniorStillEntersTheRequestsAndTheTablesStayApart)
{
    ASSERT_TRUE(dao.addAgreedJuniorRecord({junior(100034, u"李明"_s, true)}));
    EXPECT_FALSE(dao.isJuniorRequestRecordExiist(100034));
    ASSERT_TRUE(dao.addJuniorRequestRecord({junior(100034, u"李明"_s), junior(100036, u"陈晨"_s)}));

    EXPECT_EQ(uids(dao.getAllJuniorRequestInfoList()), (QList<quint64>{100034, 100036}));
    const JuniorInfoList agreed = dao.getAgreedJuniorInfoList();
    ASSERT_EQ(uids(agreed), QList<quint64>{100034});
    EXPECT_TRUE(agreed[0]->isAgree);
    EXPECT_EQ(agreed[0]->professionName, u"数学"_s);

    ASSERT_TRUE(dao.updateAgreeJuniorRequestForTutor(true, 100036));
    const JuniorInfoList requests = dao.getAllJuniorRequestInfoList();
    EXPECT_FALSE(requests[0]->isAgree);
    EXPECT_TRUE(requests[1]->isAgree);

    ASSERT_TRUE(dao.deleteAllJuniorRequest());
    EXPECT_TRUE(dao.getAllJuniorRequestInfoList().isEmpty());
    EXPECT_EQ(uids(dao.getAgreedJuniorInfoList()), QList<quint64>{100034}) << "the agreed juniors stay";
}

TEST_F(JuniorAndSeniorDaoTest, AnEmptyListWritesNothingAndRowsWithoutAUserIdAreHidden)
{
    EXPECT_FALSE(dao.addSeniorRecord({}));
    EXPECT_FALSE(dao.addAppliedSeniorRecord({}));
    EXPECT_FALSE(dao.addAgreedJuniorRecord({}));
    EXPECT_FALSE(dao.addJuniorRequestRecord({}));
    for (const QString& table : {u"seniorRelation"_s, u"juniorRelation"_s, u"juniorRequest"_s})
        EXPECT_EQ(userColumn(u"select count(*) from "_s + table), QStringList{u"0"_s}) << table.toStdString();

    userExecute(u"INSERT INTO seniorRelation(kivuid,relationuid,isapplyfortutor) values(1,0,0)"_s);
    userExecute(u"INSERT INTO juniorRequest(kivuid,relationuid,sex) values(1,0,1)"_s);
    userExecute(u"INSERT INTO juniorRelation(kivuid,relationuid,sex) values(1,7,3)"_s);
    EXPECT_TRUE(dao.getNotApplyForTutorSeniorsList().isEmpty());
    EXPECT_TRUE(dao.getAllJuniorRequestInfoList().isEmpty());
    const JuniorInfoList agreed = dao.getAgreedJuniorInfoList();
    ASSERT_EQ(uids(agreed), QList<quint64>{7});
    EXPECT_EQ(agreed[0]->sex, 0) << "a code other than 1 and 2 is not given";
}

TEST_F(JuniorAndSeniorDaoTest, TheRoleRowIsReadAsTheLastOfSeveralAndZeroWithoutOne)
{
    EXPECT_FALSE(dao.isMyStudentRoleInfoRecordExiist(kMe));
    EXPECT_FALSE(dao.getMyStudentRoleWithCurrentUid(kMe));
    EXPECT_FALSE(dao.getMyTutorSeniorStatusWithCurrentUid(kMe));
    EXPECT_EQ(dao.getJuniorAppliedTutorSeniorCountWithCurrentUid(kMe), 0);
    EXPECT_TRUE(dao.updateJuniorHaveTutorSeniorsCountWithCurrentUid(kMe, 4)) << "succeeds and changes nothing";
    EXPECT_FALSE(dao.isMyStudentRoleInfoRecordExiist(kMe));

    ASSERT_TRUE(dao.insertMyStudentJuniorRoleRecordWithCurrentUid(kMe, true, 3));
    EXPECT_TRUE(dao.getMyStudentRoleWithCurrentUid(kMe));
    EXPECT_EQ(dao.getJuniorAppliedTutorSeniorCountWithCurrentUid(kMe), 3);

    ASSERT_TRUE(dao.insertMyStudentSeniorRoleRecordWithCurrentUid(kMe, false, true));
    EXPECT_FALSE(dao.getMyStudentRoleWithCurrentUid(kMe)) << "the last row read wins";
    EXPECT_TRUE(dao.getMyTutorSeniorStatusWithCurrentUid(kMe));

    ASSERT_TRUE(dao.updateIsTutorSeniorStatusWithCurrentUid(kMe, false));
    EXPECT_FALSE(dao.getMyTutorSeniorStatusWithCurrentUid(kMe));
    EXPECT_EQ(dao.getJuniorAppliedTutorSeniorCountWithCurrentUid(kMe), 0);
}
