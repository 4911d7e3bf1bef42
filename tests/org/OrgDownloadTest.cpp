// The full and incremental download of the teacher's unit against the generated university; a
// failed full list, or one whose reply is no list, deletes nothing.
#include "OrgSyncEnvironment.h"
#include "UserStoreEnvironment.h"

#include "org/manager/OrgUnitIntf.h"
#include "org/net/OldOrgNetRequest.h"
#include "org/store/DeptDao.h"

#include "testbackend/StandInBackendTest.h"
#include "user/core/CurUserInfo.h"

#include "testsupport/HostileReplies.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/Wait.h"

#include <QHash>
#include <QJsonObject>
#include <QSet>

using namespace Qt::StringLiterals;
using storetest::userColumn;

namespace {

constexpr quint32 kDownloadUnit = 1001;

class OrgDownloadTest : public OrgSyncEnvironment {
protected:
    bool download()
    {
        bool done = false;
        inBackground([&] { done = OrgUnitIntf::getInstance().updateUnitDeptInfo(kDownloadUnit); });
        return done;
    }

    QSet<QString> membershipsOf(quint64 uid)
    {
        const QStringList depts = userColumn(u"select deptid from deptuser where uid = ?"_s, {QVariant::fromValue(uid)});
        return QSet<QString>(depts.cbegin(), depts.cend());
    }

    // What the stored rows say each department's subtree total must be: direct memberships
    // summed up the parent links from the top departments.
    QHash<QString, qint64> expectedTotals()
    {
        QHash<QString, qint64> direct;
        for (const QString& dept : userColumn(u"select deptid from deptuser where unitid = 1001"_s))
            ++direct[dept];
        QMultiHash<QString, QString> children;
        QStringList tops;
        QHash<QString, qint64> totals;
        for (const QString& row : userColumn(u"select deptid || ':' || parentid from dept where unitid = 1001"_s)) {
            const QStringList parts = row.split(u':');
            children.insert(parts[1], parts[0]);
            totals.insert(parts[0], direct.value(parts[0]));
            if (parts[1] == u"0"_s)
                tops.append(parts[0]);
        }
        std::function<qint64(const QString&)> sum = [&](const QString& dept) {
            qint64 total = direct.value(dept);
            for (const QString& child : children.values(dept))
                total += sum(child);
            totals[dept] = total;
            return total;
        };
        for (const QString& top : tops)
            sum(top);
        return totals;
    }
};

TEST_F(OrgDownloadTest, AnEmptyDatabaseIsFilledWithWhatTheBackendHolds)
{
    ASSERT_TRUE(download());
    EXPECT_EQ(requestCount(u"/unit/depts"_s), 1);
    EXPECT_EQ(requestCount(u"/unit/deptupdate"_s), 0) << "a first run asks for no update list";
    EXPECT_EQ(requestCount(u"/unit/deptuserupdate"_s), 0);

    std::optional<QVariantList> depts;
    std::optional<QVariantList> staff;
    std::optional<QVariantList> units;
    inBackground([&] {
        depts = OldOrgNetRequest::getDeptsByUnitId(kDownloadUnit, 1);
        staff = OldOrgNetRequest::getDeptUsersOfUnit(kDownloadUnit);
        units = OldOrgNetRequest::requestSubUnit(kDownloadUnit, 0, 0);
    });
    ASSERT_TRUE(depts && staff && units);
    QList<DeptPtr> expectedDepts;
    OrgUnitIntf::readDeptsFromArray(*depts, expectedDepts, kDownloadUnit);
    EXPECT_EQ(userColumn(u"select count(*) from dept where unitid = 1001"_s), QStringList{QString::number(expectedDepts.size())});
    qsizetype memberships = 0;
    for (const QVariant& member : *staff)
        memberships += member.toMap().value(u"depts"_s).toList().size();
    EXPECT_EQ(userColumn(u"select count(*) from deptuser"_s), QStringList{QString::number(memberships)});
    QList<UnitPtr> expectedUnits;
    OrgUnitIntf::readUnitsFromArray(*units, expectedUnits, kDownloadUnit);
    EXPECT_EQ(userColumn(u"select count(*) from unit"_s), QStringList{QString::number(expectedUnits.size() + 1)});
    EXPECT_EQ(userColumn(u"select count(*) from unit where parentid = 100101"_s).first().toInt(), 2) << "nested under their parent";

    const QHash<QString, qint64> totals = expectedTotals();
    for (const QString& row : userColumn(u"select deptid || ':' || usercount from dept where unitid = 1001"_s)) {
        const QStringList parts = row.split(u':');
        EXPECT_EQ(parts[1].toLongLong(), totals.value(parts[0])) << "department " << parts[0].toStdString();
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return !users->handOvers().empty(); }));
    const auto handed = users->handOvers();
    EXPECT_EQ(handed.front().mode, 2);
    EXPECT_EQ(handed.front().infos.size(), memberships) << "one profile per membership, on the main thread";
    EXPECT_TRUE(handed.front().onMainThread);
}

// The teacher is one of the members: the download fills a copy of her profile and puts it in
// place whole, leaving the object that readers already hold untouched.
TEST_F(OrgDownloadTest, TheCurrentUsersProfileIsReplacedWholeNeverEditedInPlace)
{
    auto before = std::make_shared<DetailUserInfo>();
    before->qwUid = testsupport::kSeedTeacherUid;
    before->strUserName = u"before"_s;
    before->strNoteName = u"kept"_s;
    CurUserInfo::instance().setDetailUserInfo(before);
    ASSERT_TRUE(download());
    const DetailUserInfoPtr after = CurUserInfo::instance().detailUserInfo();
    ASSERT_TRUE(after);
    EXPECT_NE(after.get(), before.get());
    EXPECT_EQ(before->strUserName, u"before"_s) << "the shared object was not written";
    EXPECT_NE(after->strUserName, u"before"_s);
    EXPECT_FALSE(after->strUserName.isEmpty());
    EXPECT_EQ(after->strNoteName, u"kept"_s) << "fields the list does not carry stay";
    EXPECT_EQ(after->dwType, 1);
}

TEST_F(OrgDownloadTest, ASecondRunAsksOnlyTheChangeListsAndAppliesThem)
{
    ASSERT_TRUE(download());
    const QStringList singles = userColumn(u"select uid from deptuser group by uid having count(*) = 1 limit 2"_s);
    ASSERT_EQ(singles.size(), 2);
    const quint64 mover = singles[0].toULongLong();
    const quint64 leaver = singles[1].toULongLong();
    const QString from = membershipsOf(mover).values().first();
    QStringList targets = userColumn(u"select deptid from dept where unitid = 1001 and deptid != ? limit 2"_s, {from});
    ASSERT_EQ(targets.size(), 2);
    control(u"/control/org"_s, {{u"change"_s, u"moveStaff"_s}, {u"uid"_s, QString::number(mover)},
                                {u"from"_s, from.toInt()}, {u"to"_s, targets[0].toInt()}});
    control(u"/control/org"_s, {{u"change"_s, u"addStaff"_s}, {u"uid"_s, QString::number(mover)},
                                {u"department"_s, targets[1].toInt()}});
    control(u"/control/org"_s, {{u"change"_s, u"staffStatus"_s}, {u"uid"_s, QString::number(leaver)}, {u"status"_s, 1}});
    const int fullPages = requestCount(u"/unit/deptusers"_s);

    ASSERT_TRUE(download());
    EXPECT_EQ(requestCount(u"/unit/depts"_s), 1);
    EXPECT_EQ(requestCount(u"/unit/deptusers"_s), fullPages);
    for (const char* path : {"/unit/deptupdate", "/unit/deptdel", "/unit/deptuserupdate", "/unit/deptuserdel"})
        EXPECT_EQ(requestCount(QString::fromLatin1(path)), 1) << path;
    EXPECT_EQ(membershipsOf(mover), (QSet<QString>{targets[0], targets[1]}));
    EXPECT_TRUE(membershipsOf(leaver).isEmpty());
}

TEST_F(OrgDownloadTest, ForgottenHistoryBringsTheFullListsAndAFailedOneDeletesNothing)
{
    ASSERT_TRUE(download());
    const QStringList before = userColumn(u"select count(*) from dept"_s);
    control(u"/control/org"_s, {{u"change"_s, u"forgetHistory"_s}});
    ASSERT_TRUE(download());
    EXPECT_EQ(requestCount(u"/unit/deptupdate"_s), 1);
    EXPECT_EQ(requestCount(u"/unit/deptdel"_s), 0) << "415 skips the delete list";
    EXPECT_EQ(requestCount(u"/unit/depts"_s), 2);
    EXPECT_EQ(userColumn(u"select count(*) from dept"_s), before);

    control(u"/control/org"_s, {{u"change"_s, u"forgetHistory"_s}});
    script(u"/unit/depts"_s, 500, QJsonObject{{u"msg"_s, u"down"_s}});
    script(u"/unit/deptusers"_s, 500, QJsonObject{{u"msg"_s, u"down"_s}});
    ASSERT_TRUE(download());
    EXPECT_EQ(userColumn(u"select count(*) from dept"_s), before) << "a failed full list deletes nothing";
    EXPECT_NE(userColumn(u"select count(*) from deptuser"_s), QStringList{u"0"_s});
}

TEST_F(OrgDownloadTest, AFullListThatIsNoListDeletesNothing)
{
    ASSERT_TRUE(download());
    const auto rows = [] {
        return QStringList{userColumn(u"select count(*) from dept"_s).value(0), userColumn(u"select count(*) from deptuser"_s).value(0),
                           userColumn(u"select count(*) from unit"_s).value(0)};
    };
    const QStringList before = rows();
    ASSERT_NE(before.value(1), u"0"_s);
    struct Route {
        QString path;
        testsupport::ListEnvelope envelope;
    };
    const Route routes[] = {
        {u"/unit/depts"_s, testsupport::listUnder(u"depts"_s)},
        {u"/unit/deptusers"_s, testsupport::countedListUnder(u"users"_s)},
        {u"/user/unitlist"_s, testsupport::listUnder(u"units"_s)},
    };
    for (const Route& route : routes) {
        for (const testsupport::HostileReply& reply : testsupport::hostileListReplies(route.envelope)) {
            SCOPED_TRACE(QString(route.path + u": "_s + reply.name).toStdString());
            // Forgotten history makes the run ask the full lists.
            control(u"/control/org"_s, {{u"change"_s, u"forgetHistory"_s}});
            testsupport::scriptHostileReply(server().controlUrl(), route.path, reply);
            EXPECT_TRUE(download());
            testsupport::clearScript(server().controlUrl(), route.path);
            EXPECT_EQ(rows(), before);
        }
    }
}

// A department numbered 0 at the top is its own child by the parent links.
TEST_F(OrgDownloadTest, SubtreeSumsStopAtADepartmentThatIsItsOwnParent)
{
    ASSERT_TRUE(download());
    storetest::userExecute(u"insert into dept (deptid, deptname, unitid, parentid, seq) values (0, 'loop', 1001, 0, 1)"_s);
    storetest::userExecute(u"insert into deptuser (uid, deptid, unitid, seq) values (200001, 0, 1001, 1)"_s);
    testsupport::LogRecorder log;
    inBackground([] { OrgUnitIntf::getInstance().calcDeptUserCount(); });
    // Its own member plus every other top department's total, itself counted once.
    const QStringList others = userColumn(u"select sum(usercount) from dept where parentid = 0 and deptid != 0"_s);
    EXPECT_EQ(userColumn(u"select usercount from dept where deptid = 0"_s), QStringList{QString::number(others[0].toLongLong() + 1)});
    EXPECT_EQ(log.messages().filter(u"its own ancestor"_s).size(), 1);
}

} // namespace
