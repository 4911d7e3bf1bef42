// While a search is open, the member searches answer from the people ranked once per state of
// the user database: the same people in the same order as the statements that scan, test and
// sort the table (ties, NULLs, case, characters beyond the basic plane), and a write of any kind
// is seen by the next search. The ranked people are held only while a search is open.
#include "OrgStoreEnvironment.h"

#include "org/store/OrgDao.h"
#include "org/store/detail/MemberSearchIndex.h"

#include "user/core/CurUserInfo.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/DbQueue.h"
#include "foundation/db/DbResultSet.h"
#include "foundation/db/SqlLike.h"
#include "foundation/db/UserDatabaseCalls.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace {

enum Viewer { AsStaff = 1, AsStudent = 2, AsGuardian = 3 };

const QString kListedIn = u"EXISTS (SELECT 1 FROM %1 WHERE %1.uid = info.uid)"_s;

QString listedIn(const char* table)
{
    return kListedIn.arg(QLatin1StringView(table));
}

// The statements the searches ran over the table before they answered from ranked members: the
// reference for their rows and order.
QString referenceMatch(const QString& keyword, QVariantList& values)
{
    QStringList tests;
    for (const char* column : {"username", "notename", "nickname", "spell1", "spell2", "studentid", "workid"}) {
        tests << u"(%1 LIKE ? ESCAPE '/')"_s.arg(QLatin1StringView(column));
        values << sqllike::containing(keyword, u'/');
    }
    return u"( "_s + tests.join(u" OR "_s) + u" ) "_s;
}

QString referenceVisible(Viewer role)
{
    const QString student = listedIn("student");
    const QString master = listedIn("master");
    const QString staff = listedIn("deptuser");
    const QString guardian = listedIn("guardian");
    switch (role) {
    case AsStudent:
        return u"NOT %1 AND ( %2 OR %3 OR %4 ) "_s.arg(guardian, student, master, staff);
    case AsGuardian:
        return u"NOT %1 AND ( %2 OR %3 OR %4 ) "_s.arg(student, guardian, master, staff);
    case AsStaff:
        break;
    }
    return u"( %1 OR %2 OR %3 OR %4 ) "_s.arg(guardian, student, master, staff);
}

class OrgSearchRankTest : public OrgStoreEnvironment {
protected:
    void SetUp() override
    {
        OrgStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpUserDatabase());
    }

    void TearDown() override
    {
        while (openSearches > 0)
            closeSearch();
        settle();
        OrgStoreEnvironment::TearDown();
    }

    // A screen's search opening or closing, as the screens hold it.
    void openSearch()
    {
        dao.prepareMemberSearch();
        ++openSearches;
    }
    void closeSearch()
    {
        dao.endMemberSearch();
        --openSearches;
    }
    // Until the ranking or letting go started by an opening or closing is done.
    static void settle() { ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; })); }

    static void actAs(Viewer role)
    {
        auto me = std::make_shared<DetailUserInfo>();
        me->qwUid = kMe;
        me->dwType = role;
        CurUserInfo::instance().setDetailUserInfo(me);
    }

    // Many people sharing few names, so that the order's ties decide much of it, stored in a
    // shuffled uid order; names NULL, empty, in either case, and beyond the basic plane.
    void storeCrowd(int people)
    {
        const QList<QVariant> names{QVariant::fromValue(nullptr), u""_s, u"张伟"_s, u"张伟华"_s, u"Zhang"_s, u"zhang"_s,
                                    u"É"_s, u"é"_s, u"𠀀"_s, u"ｚ"_s, u"李a_1"_s, u"王%"_s};
        const QList<QVariant> spells{QVariant::fromValue(nullptr), u"zw"_s, u"ZW"_s, u"a b"_s};
        const QList<QVariant> sexes{1, 2, QVariant::fromValue(nullptr), u"x"_s};
        QRandomGenerator random(89);
        const auto pick = [&random](const QList<QVariant>& values) { return values.at(random.bounded(int(values.size()))); };
        for (int i = 0; i < people; ++i) {
            const qint64 uid = 1000 + (i * 7919) % people;
            execute(u"insert into info (uid, username, nickname, spell1, spell2, studentid, workid, sex, type) "
                    "values (?,?,?,?,?,?,?,?,?)"_s,
                    {uid, pick(names), pick(names), pick(spells), pick(spells), u"2021%1"_s.arg(i % 13),
                     i % 5 == 0 ? QVariant(u" "_s) : QVariant(u"T%1\u0000zz"_s.arg(i % 3)), pick(sexes), i % 4});
            const int lists = random.bounded(16);
            if (lists & 1)
                execute(u"insert into student (uid, classid) values (?, 7)"_s, {uid});
            if (lists & 2)
                execute(u"insert into master (uid, classid) values (?, 7)"_s, {uid});
            if (lists & 4)
                execute(u"insert into deptuser (uid, deptid, unitid) values (?, 1, 1001)"_s, {uid});
            if (lists & 8)
                execute(u"insert into guardian (uid, studentuid, classid) values (?, 1001, 7)"_s, {uid});
        }
    }

    QList<qint64> referenceUids(Viewer role, const QString& keyword, std::uint32_t sex)
    {
        QVariantList values;
        QString sql = u"SELECT uid, length(username) AS name_length FROM info WHERE "_s;
        if (sex != 0) {
            sql += u"sex=? AND "_s;
            values << qint64(sex);
        }
        sql += referenceMatch(keyword, values) + u"AND "_s + referenceVisible(role)
               + u" ORDER BY name_length, username, spell2, spell1"_s;
        QList<qint64> uids;
        for (const QString& uid : column(sql, values))
            uids << uid.toLongLong();
        return uids;
    }

    QStringList referenceRows(const QString& keyword)
    {
        QVariantList values;
        const QString sql = u"SELECT uid || ':' || type || ':' || CASE WHEN trim(ifnull(workid, '')) = '' "
                            "THEN ifnull(studentid, '') ELSE workid END, length(username) AS name_length FROM info WHERE "_s
                            + referenceMatch(keyword, values) + u"AND ( "_s + listedIn("student") + u" OR "_s
                            + listedIn("master") + u" OR "_s + listedIn("deptuser")
                            + u" ) ORDER BY name_length, username, spell2, spell1"_s;
        return column(sql, values);
    }

    static QStringList rows(const QList<OrgSearchResultInfoPtr>& found)
    {
        QStringList rows;
        for (const OrgSearchResultInfoPtr& info : found)
            rows << u"%1:%2:%3"_s.arg(info->uid).arg(info->dwType).arg(info->accountID);
        return rows;
    }

    // Both searches answer as their statements for each keyword, as the staff see them.
    void expectTheStatementsAnswers(const QStringList& keywords)
    {
        for (const QString& keyword : keywords) {
            SCOPED_TRACE(keyword.toStdString());
            EXPECT_EQ(dao.searchOrgUserWithKeyword(keyword, 0).value_or(QList<qint64>{-1}), referenceUids(AsStaff, keyword, 0));
            EXPECT_EQ(rows(dao.searchOrgUserWithKeyword(keyword).value_or(QList<OrgSearchResultInfoPtr>())),
                      referenceRows(keyword));
        }
    }

    OrgDao& dao = OrgDao::instance();
    org_search::MemberSearchIndex& index = org_search::MemberSearchIndex::shared();
    int openSearches = 0;
};

TEST_F(OrgSearchRankTest, RowsAndOrderAreTheStatementsOwn)
{
    storeCrowd(600);
    // Blobs, which order after every text.
    execute(u"insert into info (uid, username, spell1, spell2, sex, type) values (98, CAST('zhang' AS BLOB), 'zw', "
            "'zw', 1, 1), (99, CAST('Zh' AS BLOB), NULL, CAST('a b' AS BLOB), 2, 1)"_s);
    execute(u"insert into deptuser (uid, deptid, unitid) values (98, 1, 1001), (99, 1, 1001)"_s);
    openSearch();
    const QStringList keywords{u"张"_s, u"张伟"_s, u"z"_s, u"Z"_s, u"zh"_s, u"ZW"_s, u"é"_s, u"É"_s, u"𠀀"_s, u"ｚ"_s,
                               u"_"_s, u"%"_s, u"a b"_s, u" "_s, u"1"_s, u"2021"_s, u"t1"_s, u"zz"_s, u"nobody"_s};
    for (const Viewer role : {AsStaff, AsStudent, AsGuardian}) {
        actAs(role);
        for (const QString& keyword : keywords) {
            for (const std::uint32_t sex : {0u, 1u, 2u}) {
                SCOPED_TRACE(u"role %1, keyword \"%2\", sex %3"_s.arg(role).arg(keyword).arg(sex).toStdString());
                const std::optional<QList<qint64>> found = dao.searchOrgUserWithKeyword(keyword, sex);
                ASSERT_TRUE(found.has_value());
                EXPECT_EQ(*found, referenceUids(role, keyword, sex));
            }
            if (keyword.trimmed().isEmpty())
                continue; // the screen's search refuses it
            SCOPED_TRACE(u"the screen's search, keyword \"%1\""_s.arg(keyword).toStdString());
            const auto found = dao.searchOrgUserWithKeyword(keyword);
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(rows(*found), referenceRows(keyword.trimmed()));
        }
    }
    // The crowd's ties are real: many people share all four keys of the order.
    EXPECT_GT(column(u"SELECT count(*) FROM info GROUP BY length(username), username, spell2, spell1 "
                     "ORDER BY count(*) DESC LIMIT 1"_s)
                  .value(0)
                  .toInt(),
              5);
}

TEST_F(OrgSearchRankTest, ChangedProfilesTakeTheirNewPlaces)
{
    storeCrowd(300);
    execute(u"insert into deptuser (uid, deptid, unitid) values (5000, 1, 1001)"_s); // listed before its profile
    actAs(AsStaff);
    openSearch();
    const QStringList keywords{u"张"_s, u"z"_s, u"zw"_s, u"2021"_s, u"t1"_s};
    expectTheStatementsAnswers(keywords);

    struct Round {
        const char* name;
        QStringList writes;
    };
    const QList<Round> rounds{
        {"a few profiles",
         {u"update info set username = '张伟', spell2 = 'zw' where uid % 7 = 0"_s, u"delete from info where uid % 11 = 0"_s,
          u"insert into info (uid, username, spell1, spell2, workid, type) values (5000, 'Zhang', 'zw', 'zw', 'T1', 1)"_s}},
        {"most profiles", {u"update info set spell1 = 'zw' || uid where uid % 3 <> 0"_s}},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        for (const QString& write : round.writes)
            execute(write);
        expectTheStatementsAnswers(keywords);
    }
}

TEST_F(OrgSearchRankTest, KeywordsTheRanksCannotMatchAreSearchedByTheStatement)
{
    storeCrowd(60);
    actAs(AsStaff);
    openSearch();
    // A U+0000 ends SQLite's pattern; a lone surrogate reaches it converted.
    for (const QString& keyword : {u"T1\u0000"_s, QString(QChar(0xD840))}) {
        const std::optional<QList<qint64>> found = dao.searchOrgUserWithKeyword(keyword, 0);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, referenceUids(AsStaff, keyword, 0));
    }
}

TEST_F(OrgSearchRankTest, EveryWriteIsSeenByTheNextSearch)
{
    storeCrowd(40);
    execute(u"insert into info (uid, username, spell1, spell2, sex) values (5, '赵一', 'zhaoyi', 'zy', 1), "
            "(6, '赵二', 'zhaoer', 'ze', 2)"_s);
    execute(u"insert into deptuser (uid, deptid, unitid) values (5, 1, 1001)"_s);
    actAs(AsStaff);
    openSearch();
    const auto search = [this](const QString& keyword) { return dao.searchOrgUserWithKeyword(keyword, 0).value_or(QList<qint64>{-1}); };
    ASSERT_EQ(search(u"赵"_s), QList<qint64>{5});

    struct Step {
        const char* name;
        std::function<void()> write;
        QString keyword;
        QList<qint64> uids;
    };
    const QList<Step> steps{
        {"a membership added", [this] { execute(u"insert into student (uid, classid) values (6, 7)"_s); }, u"赵"_s, {5, 6}},
        {"a name changed", [this] { execute(u"update info set username = '赵一一' where uid = 5"_s); }, u"赵"_s, {6, 5}},
        {"the staff list emptied", [this] { execute(u"delete from deptuser"_s); }, u"赵"_s, {6}},
        {"a person removed", [this] { execute(u"delete from info where uid = 6"_s); }, u"赵"_s, {}},
        {"written by another connection",
         [this] {
             DbConnection other(userDatabasePath());
             ASSERT_TRUE(other.openMaybeEncrypto());
             ASSERT_TRUE(other.executeUpdate(u"insert into master (uid, classid) values (5, 7)"_s));
         },
         u"赵"_s, {5}},
        {"written while the queue's connection was closed",
         [this] {
             user_db::currentUserQueue()->close();
             DbConnection other(userDatabasePath());
             ASSERT_TRUE(other.openMaybeEncrypto());
             ASSERT_TRUE(other.executeUpdate(u"update info set spell2 = 'qq' where uid = 5"_s));
         },
         u"qq"_s, {5}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.write();
        EXPECT_EQ(search(step.keyword), step.uids);
    }
}

TEST_F(OrgSearchRankTest, ThePeopleAreRankedOnceAnOpeningAndHeldOnlyWhileASearchIsOpen)
{
    storeCrowd(200);
    actAs(AsStaff);
    const QStringList keywords{u"张"_s, u"z"_s, u"2021"_s};
    const qint64 builds = index.builds();

    // No search open: the statements answer, and nothing is ranked or held.
    expectTheStatementsAnswers(keywords);
    EXPECT_EQ(index.builds(), builds);
    EXPECT_FALSE(index.holdsMembers());

    // An opening ranks everyone in the background, once; its searches and a second screen's
    // opening use what it ranked.
    openSearch();
    settle();
    EXPECT_EQ(index.builds(), builds + 1);
    expectTheStatementsAnswers(keywords);
    openSearch();
    settle();
    expectTheStatementsAnswers(keywords);
    EXPECT_EQ(index.builds(), builds + 1);

    // Closing one of two keeps them; closing the last lets them go, and the statements answer.
    closeSearch();
    settle();
    EXPECT_TRUE(index.holdsMembers());
    closeSearch();
    settle();
    EXPECT_FALSE(index.holdsMembers());
    expectTheStatementsAnswers(keywords);
    EXPECT_FALSE(index.holdsMembers());

    // The next opening ranks them again, with a write made while none was open.
    execute(u"update info set username = '张伟' where uid % 5 = 0"_s);
    openSearch();
    settle();
    EXPECT_EQ(index.builds(), builds + 2);
    EXPECT_TRUE(index.holdsMembers());
    expectTheStatementsAnswers(keywords);
    EXPECT_EQ(index.builds(), builds + 2);

    // Let go whatever is open (a logout): the next search of the open one ranks them again.
    dao.releaseMemberSearch();
    settle();
    EXPECT_FALSE(index.holdsMembers());
    expectTheStatementsAnswers(keywords);
    EXPECT_EQ(index.builds(), builds + 3);
}

} // namespace
