// Member lists and searches of the organisation store: role filters, literal keywords, refused
// keywords and exact names.
#include "OrgStoreEnvironment.h"

#include "org/store/OrgDao.h"

#include "user/core/CurUserInfo.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

enum Role { Staff = 1, Student = 2, Guardian = 3 };

class OrgSearchTest : public OrgStoreEnvironment {
protected:
    void SetUp() override
    {
        OrgStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpUserDatabase());
        // uid, name, note name, nickname, spelling (full, first letters), work number, student number, sex,
        // type; the two spellings stored as the directory's feeds write them
        person(201, u"张伟"_s, {}, {}, {u"zhangwei"_s, u"zw"_s}, u"T001"_s, {}, 1, 1);
        person(202, u"张伟华"_s, u"老张"_s, {}, {u"zhangweihua"_s, u"zwh"_s}, {}, {}, 2, 1);
        person(301, u"王芳"_s, {}, {}, {u"wangfang"_s, u"wf"_s}, u" "_s, u"2021_01"_s, 2, 2);
        person(302, u"刘%洋"_s, {}, {}, {u"liuyang"_s, u"ly"_s}, {}, u"2021x01"_s, 1, 2);
        person(401, u"陈静"_s, {}, u"O'Neil"_s, {u"chenjing"_s, u"cj"_s}, u"T/02"_s, {}, 2, 1);
        person(601, u"王建国"_s, {}, {}, {u"wangjianguo"_s, u"wjg"_s}, {}, {}, 1, 3);
        person(701, u"张三"_s, {}, {}, {u"zhangsan"_s, u"zs"_s}, {}, {}, 1, 1); // in no table of the organisation
        execute(u"insert into deptuser (uid, deptid, unitid) values (201, 1, 1001), (202, 0, 1001)"_s);
        execute(u"insert into student (uid, classid) values (301, 7), (302, 7)"_s);
        execute(u"insert into master (uid, classid) values (401, 7)"_s);
        execute(u"insert into guardian (uid, studentuid, classid) values (601, 301, 7)"_s);
    }

    struct Spelling {
        QString full;         // spell1
        QString firstLetters; // spell2
    };

    void person(quint64 uid, const QString& name, const QString& noteName, const QString& nickname,
                const Spelling& spelling, const QString& workId, const QString& studentId, int sex, int type)
    {
        const auto text = [](const QString& value) { return value.isNull() ? QVariant::fromValue(nullptr) : QVariant(value); };
        execute(u"insert into info (uid, username, notename, nickname, spell1, spell2, workid, studentid, sex, type) "
                "values (?,?,?,?,?,?,?,?,?,?)"_s,
                {QVariant::fromValue<quint64>(uid), name, text(noteName), text(nickname), spelling.full,
                 spelling.firstLetters, text(workId), text(studentId), sex, type});
    }

    static void actAs(Role role)
    {
        auto me = std::make_shared<DetailUserInfo>();
        me->qwUid = kMe;
        me->dwType = role;
        CurUserInfo::instance().setDetailUserInfo(me);
    }

    static QList<qint64> sorted(QList<qint64> uids)
    {
        std::sort(uids.begin(), uids.end());
        return uids;
    }

    OrgDao& dao = OrgDao::instance();
};

TEST_F(OrgSearchTest, KeywordsMatchLiterallyWithinWhatTheRoleMaySee)
{
    struct Case {
        const char* name;
        Role role;
        QString keyword;
        std::uint32_t sex;
        QList<qint64> uids; // in result order
    };
    const QList<Case> cases{
        {"shortest name first, non-members never", Staff, u"张"_s, 0, {201, 202}},
        {"note name", Staff, u"老"_s, 0, {202}},
        {"sex", Staff, u"张"_s, 2, {202}},
        {"staff see students and guardians", Staff, u"王"_s, 0, {301, 601}},
        {"students see no guardian", Student, u"王"_s, 0, {301}},
        {"guardians see no student", Guardian, u"王"_s, 0, {601}},
        {"guardians see staff and teachers", Guardian, u"T"_s, 0, {201, 401}},
        {"first letters", Staff, u"wj"_s, 0, {601}},
        {"full spelling", Staff, u"jianguo"_s, 0, {601}},
        {"underscore only matches itself", Staff, u"2021_"_s, 0, {301}},
        {"percent sign only matches itself", Staff, u"%"_s, 0, {302}},
        {"slash only matches itself", Staff, u"T/"_s, 0, {401}},
        {"apostrophe", Staff, u"O'N"_s, 0, {401}},
        {"blanks are kept", Staff, u" 张"_s, 0, {}},
        {"merely beginning with #", Staff, u"#1"_s, 0, {}},
        {"empty", Staff, u""_s, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        actAs(c.role);
        const std::optional<QList<qint64>> found = dao.searchOrgUserWithKeyword(c.keyword, c.sex);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, c.uids);
    }
}

TEST_F(OrgSearchTest, TheScreensSearchTrimsAndNeverShowsGuardians)
{
    struct Case {
        const char* name;
        Role role;
        QString keyword;
        QList<quint64> uids;
        QStringList accounts;
    };
    const QList<Case> cases{
        {"blanks trimmed", Staff, u" \t张 "_s, {201, 202}, {u"T001"_s, u""_s}},
        {"no guardian for staff", Staff, u"王"_s, {301}, {u"2021_01"_s}},
        {"nor for a guardian, whose role is not applied", Guardian, u"王"_s, {301}, {u"2021_01"_s}},
        {"underscore", Student, u"_"_s, {301}, {u"2021_01"_s}},
        {"first letters", Staff, u"zwh"_s, {202}, {u""_s}},
        {"full spelling", Student, u"wangfang"_s, {301}, {u"2021_01"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        actAs(c.role);
        const auto found = dao.searchOrgUserWithKeyword(c.keyword);
        ASSERT_TRUE(found.has_value());
        QList<quint64> uids;
        QStringList accounts;
        for (const OrgSearchResultInfoPtr& info : *found) {
            uids << info->uid;
            accounts << info->accountID;
            EXPECT_TRUE(info->nodeName.isEmpty());
        }
        EXPECT_EQ(uids, c.uids);
        EXPECT_EQ(accounts, c.accounts);
    }
    EXPECT_EQ(dao.searchOrgUserWithKeyword(u"王芳"_s)->value(0)->dwType, 2);
}

TEST_F(OrgSearchTest, RefusedKeywordsGiveNothing)
{
    for (const QString& keyword : {u","_s, u"张,王"_s, u"#"_s}) {
        SCOPED_TRACE(keyword.toStdString());
        EXPECT_FALSE(dao.searchOrgUserWithKeyword(keyword).has_value());
        EXPECT_FALSE(dao.searchOrgUserWithKeyword(keyword, 0).has_value());
    }
    EXPECT_FALSE(dao.searchOrgUserWithKeyword(u" \t "_s).has_value());
    EXPECT_FALSE(dao.searchOrgUserWithKeyword(QString(), 0).has_value());
    // The table survives a keyword that would have ended a statement written as text.
    EXPECT_TRUE(dao.searchOrgUserWithKeyword(u"'); DROP TABLE info; --"_s, 0).has_value());
    EXPECT_EQ(dao.searchOrgUserWithStrName(u"张伟"_s), QList<qint64>{201});
}

TEST_F(OrgSearchTest, ExactNamesAndMemberLists)
{
    struct Case {
        const char* name;
        Role role;
        QString text;
        QList<qint64> uids;
    };
    const QList<Case> cases{
        {"whole name", Staff, u"张伟"_s, {201}},
        {"a family name alone finds nobody", Staff, u"张"_s, {}},
        {"note name", Staff, u"老张"_s, {202}},
        {"nickname with an apostrophe", Staff, u"O'Neil"_s, {401}},
        {"guardian for staff", Staff, u"王建国"_s, {601}},
        {"no guardian for a student", Student, u"王建国"_s, {}},
        {"no student for a guardian", Guardian, u"王芳"_s, {}},
        {"empty", Staff, u""_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        actAs(c.role);
        EXPECT_EQ(dao.searchOrgUserWithStrName(c.text), c.uids);
    }

    actAs(Student);
    EXPECT_EQ(sorted(dao.getAllOrgUserUidsIsRand(false)), (QList<qint64>{201, 202, 301, 302, 401}));
    EXPECT_EQ(sorted(dao.getAllOrgUserUidsIsRand(true)), (QList<qint64>{201, 202, 301, 302, 401}));
    actAs(Guardian);
    EXPECT_EQ(sorted(dao.allUserIdInUnit(9999, 0)), (QList<qint64>{201, 202, 401, 601}));
    actAs(Staff);
    EXPECT_EQ(sorted(dao.allUserIdInUnit(9999, 2)), (QList<qint64>{202, 301, 401}));
}

TEST_F(OrgSearchTest, SchoolmatesAreTheUnitsOtherStudentsMatchedLiterally)
{
    constexpr std::uint32_t kUnit = 1001;
    person(kMe, u"我"_s, {}, {}, {u"wo"_s, u"w"_s}, {}, u"2021_00"_s, 1, 2);
    person(303, u"李雷"_s, {}, u"小李"_s, {u"lilei"_s, u"ll"_s}, {}, u"2021x02"_s, 1, 2);
    person(304, u"王小_明"_s, {}, {}, {u"wangxiaoming"_s, u"wxm"_s}, {}, u"2022a01"_s, 1, 2);
    person(305, u"韩梅梅"_s, {}, {}, {u"hanmeimei"_s, u"hmm"_s}, {}, u"2021_03"_s, 2, 2); // another unit
    // 301 and 302 (the fixture's students) have no unit; 303 is in two classes of the unit.
    execute(u"insert into student (uid, classid, unitid) values (?, 8, 1001), (303, 8, 1001), (303, 9, 1001), "
            "(304, 8, 1001), (305, 20, 2002)"_s,
            {QVariant::fromValue<quint64>(kMe)});

    struct Case {
        const char* name;
        QString keyword;
        QList<qint64> uids;
    };
    const QList<Case> cases{
        {"all but me, once each, in the table's order", u""_s, {303, 304}},
        {"nickname", u"小李"_s, {303}},
        {"full spelling", u"xiaom"_s, {304}},
        {"first letters", u"wx"_s, {304}},
        {"student number", u"2021x"_s, {303}},
        {"underscore only matches itself", u"_"_s, {304}},
        {"percent only matches itself", u"%"_s, {}},
        {"the escape character only matches itself", u"/"_s, {}},
        {"not me", u"wo"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dao.schoolmateUids(kUnit, kMe, c.keyword), c.uids);
    }
    EXPECT_EQ(dao.schoolmateUids(2002, kMe, {}), QList<qint64>{305});
    EXPECT_EQ(dao.schoolmateUids(kUnit, kMe, u"'); DROP TABLE info; --"_s), QList<qint64>{});
    EXPECT_EQ(dao.schoolmateUids(kUnit, kMe, {}), (QList<qint64>{303, 304}));
}

} // namespace
