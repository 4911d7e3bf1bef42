// The organisation and class requests against the stand-in backend's generated university.
#include "OrgBackendTest.h"

#include "org/manager/BaseOrgUpdateManager.h"
#include "org/net/ClassNetRequest.h"
#include "org/net/DeptNetRequest.h"
#include "org/net/OldOrgNetRequest.h"

#include "testsupport/HostileReplies.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

using ErrorOut = std::optional<platform::Error>*;

class OrgNetRequestTest : public OrgBackendTest {
protected:
    // Runs the request in the background and answers its error (none on success).
    std::optional<platform::Error> failure(const std::function<bool(ErrorOut)>& request)
    {
        std::optional<platform::Error> error;
        bool answered = false;
        inBackground([&] { answered = request(&error); });
        EXPECT_EQ(answered, !error.has_value());
        return error;
    }

    static QSet<qint64> uidsOf(const QVariantList& items)
    {
        QSet<qint64> uids;
        for (const QVariant& item : items)
            uids.insert(item.toMap().value(u"uid"_s).toLongLong());
        return uids;
    }
};

// Every operation's path and query parameters, and the session cookie on each request.
TEST_F(OrgNetRequestTest, EveryOperationSendsItsPathAndParametersWithTheCookie)
{
    struct Case {
        const char* path;
        std::function<void()> call;
        QList<std::pair<QString, QString>> parameters;
    };
    const QList<Case> cases{
        {"/user/unitlist", [] { (void)OldOrgNetRequest::requestSubUnit(1001, 1, 0); },
         {{u"issub"_s, u"1"_s}, {u"unitid"_s, u"1001"_s}, {u"isedu"_s, u"0"_s}}},
        {"/unit/depts", [] { (void)OldOrgNetRequest::getDeptsByUnitId(1001, 1); }, {{u"unitid"_s, u"1001"_s}, {u"issub"_s, u"1"_s}}},
        {"/unit/deptupdate", [] { (void)OldOrgNetRequest::getDeptIncrement(1001, 1704067199); },
         {{u"updatetime"_s, u"1704067199"_s}, {u"pos"_s, u"0"_s}, {u"size"_s, u"200"_s}}},
        {"/unit/deptdel", [] { (void)OldOrgNetRequest::getDeptDecrement(1001, 1704067199); },
         {{u"updatetime"_s, u"1704067199"_s}, {u"pos"_s, u"0"_s}, {u"size"_s, u"200"_s}}},
        {"/unit/deptuserdel", [] { (void)OldOrgNetRequest::getDeptUserDecrement(1001, 1704067199); },
         {{u"updatetime"_s, u"1704067199"_s}, {u"pos"_s, u"0"_s}, {u"size"_s, u"200"_s}}},
        {"/unit/classes", [] { (void)OldOrgNetRequest::getClassList2(1001); },
         {{u"unitid"_s, u"1001"_s}, {u"pos"_s, u"0"_s}, {u"size"_s, u"100"_s}}},
        {"/unit/classmembers", [] { (void)OldOrgNetRequest::getClassUser_Student(10001); },
         {{u"classid"_s, u"10001"_s}, {u"start"_s, u"0"_s}, {u"size"_s, u"100"_s}, {u"isgender"_s, u"1"_s},
          {u"istel"_s, u"1"_s}, {u"ismob"_s, u"1"_s}, {u"isemail"_s, u"1"_s}}},
        {"/unit/guardian", [] { (void)OldOrgNetRequest::getClassUser_Guardian(10001); },
         {{u"classid"_s, u"10001"_s}, {u"start"_s, u"0"_s}, {u"size"_s, u"100"_s}}},
        {"/class/classcourse", [] { (void)OldOrgNetRequest::getClassUser_Master(10001); }, {{u"classid"_s, u"10001"_s}}},
        {"/unit/info", [] { (void)OldOrgNetRequest::requestUnitInfo(1001); }, {{u"unitid"_s, u"1001"_s}}},
        {"/api/org/unit", [] { (void)DeptNetRequest::requestUnitInfo(1001); }, {}},
        {"/api/org/snapshotver", [] { (void)DeptNetRequest::requestOrgSnapshotver(true); }, {{u"skeleton"_s, u"1"_s}}},
        {"/api/org/deptinfos", [] { (void)DeptNetRequest::requestDeptInfos({100, 101}); },
         {{u"deptids"_s, u"100,101"_s}, {u"columns"_s, u"shortname,seq,manageruid,allow_batch"_s}}},
        {"/api/org/stafflist", [] { (void)DeptNetRequest::requestDeptUserInfos({200001, 200002}); },
         {{u"uid"_s, u"200001,200002"_s},
          {u"columns"_s, u"bind_wem_uid,spell1,spell2,signature,nickname,joindate,birthday,telephone,mobilephone"_s}}},
        {"/api/org/sync", [] { (void)DeptNetRequest::requestOrgIncrementWithOrgver(5); },
         {{u"startorgver"_s, u"5"_s}, {u"size"_s, u"100"_s}}},
        {"/api/org/syncdept", [] { (void)DeptNetRequest::requestDeptIncrementWithDeptver(6); },
         {{u"startdeptver"_s, u"6"_s}, {u"size"_s, u"100"_s}, {u"columns"_s, u"shortname,seq,manageruid,allow_batch"_s}}},
        {"/api/org/syncuser", [] { (void)DeptNetRequest::requestUserIncrementWithUserver(7); },
         {{u"startuserver"_s, u"7"_s}, {u"size"_s, u"100"_s}}},
        {"/api/class/snapshotver", [] { (void)ClassNetRequest::requestClassSnapshotver(false); }, {{u"skeleton"_s, u"0"_s}}},
        {"/api/class/infos", [] { (void)ClassNetRequest::requestClassInfos({10001, 10002}); }, {{u"classid"_s, u"10001,10002"_s}}},
        {"/api/class/studentlist", [] { (void)ClassNetRequest::requestStudentInfos({110000, 4295077296ull}); },
         {{u"uid"_s, u"110000,4295077296"_s}}},
        {"/api/class/sync", [] { (void)ClassNetRequest::requestClassIncrementWithOrgver(8); },
         {{u"startorgver"_s, u"8"_s}, {u"size"_s, u"100"_s}}},
        {"/api/class/syncclass", [] { (void)ClassNetRequest::requestClassInfoIncrementWithClassver(9); },
         {{u"startclassver"_s, u"9"_s}, {u"size"_s, u"100"_s}}},
        {"/api/class/syncstudent", [] { (void)ClassNetRequest::requestStudentInfoIncrementWithUserver(10); },
         {{u"startver"_s, u"10"_s}, {u"size"_s, u"100"_s}}},
        {"/api/class/studentinfo", [] { (void)ClassNetRequest::requestStudentInfoByUid(100001); }, {{u"uid"_s, u"100001"_s}}},
        {"/api/student/recommended", [] { (void)ClassNetRequest::getStudnetFriendRecommendListWithCurPage(1, 20); },
         {{u"page"_s, u"1"_s}, {u"size"_s, u"20"_s}}},
    };
    for (const Case& c : cases) {
        inBackground(c.call);
        const QString path = QString::fromLatin1(c.path);
        const auto requests = server().requests();
        const auto sent = std::find_if(requests.crbegin(), requests.crend(), [&](const auto& r) { return r.path() == path; });
        ASSERT_NE(sent, requests.crend()) << c.path;
        for (const auto& [key, value] : c.parameters)
            EXPECT_EQ(sent->query().queryItemValue(key, QUrl::FullyDecoded), value) << c.path << " " << key.toStdString();
        EXPECT_TRUE(sent->header("Cookie").contains("KIVSID=")) << c.path;
        EXPECT_FALSE(sent->query().hasQueryItem(u"subid"_s)) << c.path;
    }
}

TEST_F(OrgNetRequestTest, MembersArePagedAt100AndUpdateListsAt200WithOneUpdateTime)
{
    std::optional<QVariantList> staff;
    inBackground([&] { staff = OldOrgNetRequest::getDeptUsersOfUnit(1001); });
    ASSERT_TRUE(staff);
    QStringList positions;
    for (const QUrlQuery& query : queries(u"/unit/deptusers"_s))
        positions.append(query.queryItemValue(u"pos"_s));
    EXPECT_EQ(positions, (QStringList{u"0"_s, u"100"_s, u"200"_s, u"300"_s, u"400"_s}));
    EXPECT_EQ(uidsOf(*staff).size(), staff->size()) << "no page twice";
    EXPECT_GT(staff->size(), 400);

    std::optional<QVariantList> updated;
    inBackground([&] { updated = OldOrgNetRequest::getDeptUserIncrement(1001, 1700000001); });
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->size(), staff->size());
    positions.clear();
    for (const QUrlQuery& query : queries(u"/unit/deptuserupdate"_s)) {
        positions.append(query.queryItemValue(u"pos"_s));
        EXPECT_EQ(query.queryItemValue(u"updatetime"_s), u"1700000001"_s);
        EXPECT_EQ(query.queryItemValue(u"size"_s), u"200"_s);
    }
    EXPECT_EQ(positions, (QStringList{u"0"_s, u"200"_s, u"400"_s}));
}

TEST_F(OrgNetRequestTest, AnEmptyPageBeforeTheTotalFailsTheList)
{
    script(u"/unit/deptusers"_s, 200, QJsonObject{{u"total"_s, 250}, {u"users"_s, QJsonArray()}});
    const auto error = failure([](ErrorOut e) { return OldOrgNetRequest::getDeptUsersOfUnit(1001, e).has_value(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 2);
    EXPECT_EQ(queries(u"/unit/deptusers"_s).size(), 1);
}

TEST_F(OrgNetRequestTest, FailuresGiveTheirFamiliesCodes)
{
    struct Case {
        const char* name;
        const char* path;
        int status;
        QString fault;
        std::function<bool(ErrorOut)> request;
        QString domain;
        qint64 code;
    };
    const QString old = u"OldOrgRequestOperationManagerErrorDomain"_s;
    const QString dept = u"DeptRequestOperationManagerErrorDomain"_s;
    const QString cls = u"ClassRequestOperationManagerErrorDomain"_s;
    const QList<Case> cases{
        {"415 on an update list", "/unit/deptupdate", 415, {},
         [](ErrorOut e) { return OldOrgNetRequest::getDeptIncrement(1001, 1704067199, e).has_value(); }, old, 4},
        {"415 elsewhere", "/unit/deptusers", 415, {},
         [](ErrorOut e) { return OldOrgNetRequest::getDeptUsersOfUnit(1001, e).has_value(); }, old, 2},
        {"500", "/unit/deptupdate", 500, {},
         [](ErrorOut e) { return OldOrgNetRequest::getDeptIncrement(1001, 1704067199, e).has_value(); }, old, 2},
        {"reset on main", "/unit/deptupdate", 200, u"reset"_s,
         [](ErrorOut e) { return OldOrgNetRequest::getDeptIncrement(1001, 1704067199, e).has_value(); }, old, 0},
        {"reset on portal", "/api/org/unit", 200, u"reset"_s,
         [](ErrorOut e) { return DeptNetRequest::requestUnitInfo(1001, e) != nullptr; }, dept, 3},
        {"reset on the class service", "/api/class/infos", 200, u"reset"_s,
         [](ErrorOut e) { return ClassNetRequest::requestClassInfos({10001}, e).has_value(); }, cls, 3},
        {"reset on a student list", "/api/class/studentlist", 200, u"reset"_s,
         [](ErrorOut e) { return ClassNetRequest::requestStudentInfos({110000}, e).has_value(); }, cls, 3},
        {"500 on a staff list", "/api/org/stafflist", 500, {},
         [](ErrorOut e) { return DeptNetRequest::requestDeptUserInfos({200001}, e).has_value(); }, dept, 2},
    };
    for (const Case& c : cases) {
        // The network layer sends an idempotent request again after a reset connection.
        script(QString::fromLatin1(c.path), c.status, QJsonObject{{u"msg"_s, u"no"_s}}, c.fault.isEmpty() ? 1 : 5, c.fault);
        const auto error = failure(c.request);
        script(QString::fromLatin1(c.path), 200, {}, 0);
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->domain, c.domain) << c.name;
        EXPECT_EQ(error->code, c.code) << c.name;
    }
}

TEST_F(OrgNetRequestTest, RepliesOfTheWrongKindAndFailedClassRecordsSayWhy)
{
    script(u"/api/org/unit"_s, 200, QJsonArray{1, 2});
    auto error = failure([](ErrorOut e) { return DeptNetRequest::requestUnitInfo(1001, e) != nullptr; });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 1);
    EXPECT_EQ(error->localizedDescription(), u"返回数据异常"_s);

    script(u"/api/class/infos"_s, 403, QJsonObject{{u"msg"_s, u"班级不存在"_s}});
    error = failure([](ErrorOut e) { return ClassNetRequest::requestClassInfos({10001}, e).has_value(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 2);
    EXPECT_EQ(error->localizedDescription(), u"班级不存在"_s);

    script(u"/api/class/studentlist"_s, 403, QJsonObject{{u"msg"_s, u"no"_s}});
    error = failure([](ErrorOut e) { return ClassNetRequest::requestStudentInfos({110000}, e).has_value(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription(), u"通讯返回状态码异常"_s);

    script(u"/api/class/infos"_s, 200, QJsonArray{});
    error = failure([](ErrorOut e) { return ClassNetRequest::requestClassInfos({10001}, e).has_value(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 1);
    EXPECT_EQ(error->localizedFailureReason(), u"解析被try-catch"_s);
}

// The profile lists are read from their replies' JSON: a reply of the wrong kind fails as
// unreadable, and a list that is missing or null is an empty one, as for the other lists.
TEST_F(OrgNetRequestTest, TheProfileListsTellAWrongReplyFromAnEmptyList)
{
    struct Case {
        const char* name;
        QJsonValue body;
        std::optional<qsizetype> records; // nothing: fails with code 1
    };
    const QList<Case> cases{
        {"an array for the reply", QJsonArray{QJsonObject{{u"uid"_s, 1}}}, std::nullopt},
        {"a number for the list", QJsonObject{{u"students"_s, 3}, {u"data"_s, 3}}, std::nullopt},
        {"an object for the list", QJsonObject{{u"students"_s, QJsonObject()}, {u"data"_s, QJsonObject()}}, std::nullopt},
        {"no list", QJsonObject{{u"total"_s, 2}}, 0},
        {"a null list", QJsonObject{{u"students"_s, QJsonValue::Null}, {u"data"_s, QJsonValue::Null}}, 0},
        {"two records",
         QJsonObject{{u"students"_s, QJsonArray{QJsonObject{{u"uid"_s, 1}}, QJsonObject{{u"uid"_s, 2}}}},
                     {u"data"_s, QJsonArray{QJsonObject{{u"uid"_s, 1}}, QJsonObject{{u"uid"_s, 2}}}}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script(u"/api/class/studentlist"_s, 200, c.body);
        script(u"/api/org/stafflist"_s, 200, c.body);
        std::optional<platform::Error> studentError;
        std::optional<platform::Error> staffError;
        std::optional<QJsonArray> students;
        std::optional<QJsonArray> staff;
        inBackground([&] {
            students = ClassNetRequest::requestStudentInfos({1, 2}, &studentError);
            staff = DeptNetRequest::requestDeptUserInfos({1, 2}, &staffError);
        });
        if (!c.records) {
            EXPECT_FALSE(students);
            EXPECT_FALSE(staff);
            ASSERT_TRUE(studentError && staffError);
            EXPECT_EQ(studentError->domain, u"ClassRequestOperationManagerErrorDomain"_s);
            EXPECT_EQ(studentError->code, 1);
            EXPECT_EQ(staffError->domain, u"DeptRequestOperationManagerErrorDomain"_s);
            EXPECT_EQ(staffError->code, 1);
            continue;
        }
        EXPECT_FALSE(studentError);
        EXPECT_FALSE(staffError);
        ASSERT_TRUE(students && staff);
        EXPECT_EQ(students->size(), *c.records);
        EXPECT_EQ(staff->size(), *c.records);
    }
}

// Every list of the organisation and its classes fails on a reply that is no list of its records,
// so none of them replaces stored rows with nothing or with blank ones. A list asked for by ids
// whose reply lacks it (or holds null) answers none, as it always did.
TEST_F(OrgNetRequestTest, EveryListFailsOnAReplyThatIsNoListOfItsRecords)
{
    const auto listed = [](auto list) {
        return [list](ErrorOut e) { return list(e).has_value(); };
    };
    struct Route {
        QString path;
        QString key;
        testsupport::ListEnvelope envelope;
        bool missingIsEmpty;
        std::function<bool(ErrorOut)> request;
    };
    const auto single = [](const QString& key) { return testsupport::listUnder(key); };
    const auto paged = [](const QString& key) { return testsupport::countedListUnder(key); };
    const Route routes[] = {
        {u"/user/unitlist"_s, u"units"_s, single(u"units"_s), false,
         listed([](ErrorOut e) { return OldOrgNetRequest::requestSubUnit(1001, 1, 0, e); })},
        {u"/unit/depts"_s, u"depts"_s, single(u"depts"_s), false,
         listed([](ErrorOut e) { return OldOrgNetRequest::getDeptsByUnitId(1001, 0, e); })},
        {u"/unit/deptupdate"_s, u"depts"_s, paged(u"depts"_s), false,
         listed([](ErrorOut e) { return OldOrgNetRequest::getDeptIncrement(1001, 1700000001, e); })},
        {u"/unit/deptdel"_s, u"depts"_s, paged(u"depts"_s), false,
         listed([](ErrorOut e) { return OldOrgNetRequest::getDeptDecrement(1001, 1700000001, e); })},
        {u"/unit/deptusers"_s, u"users"_s, paged(u"users"_s), false,
         listed([](ErrorOut e) { return OldOrgNetRequest::getDeptUsersOfUnit(1001, e); })},
        {u"/unit/deptuserupdate"_s, u"users"_s, paged(u"users"_s), false,
         listed([](ErrorOut e) { return OldOrgNetRequest::getDeptUserIncrement(1001, 1700000001, e); })},
        {u"/unit/deptuserdel"_s, u"users"_s, paged(u"users"_s), false,
         listed([](ErrorOut e) { return OldOrgNetRequest::getDeptUserDecrement(1001, 1700000001, e); })},
        {u"/unit/classes"_s, u"classes"_s, paged(u"classes"_s), false,
         listed([](ErrorOut e) { return OldOrgNetRequest::getClassList2(1001, e); })},
        {u"/unit/classmembers"_s, u"mates"_s, paged(u"mates"_s), false,
         listed([](ErrorOut e) { return OldOrgNetRequest::getClassUser_Student(10001, e); })},
        {u"/unit/guardian"_s, u"guardians"_s, paged(u"guardians"_s), false,
         listed([](ErrorOut e) { return OldOrgNetRequest::getClassUser_Guardian(10001, e); })},
        {u"/class/classcourse"_s, u"courses"_s, single(u"courses"_s), false,
         listed([](ErrorOut e) { return OldOrgNetRequest::getClassUser_Master(10001, e); })},
        {u"/unit/info"_s, u"units"_s, single(u"units"_s), false,
         listed([](ErrorOut e) { return OldOrgNetRequest::getUnitInfo({1001}, e); })},
        {u"/api/org/deptinfos"_s, u"depts"_s, single(u"depts"_s), true,
         listed([](ErrorOut e) { return DeptNetRequest::requestDeptInfos({1}, e); })},
        {u"/api/org/stafflist"_s, u"data"_s, single(u"data"_s), true,
         listed([](ErrorOut e) { return DeptNetRequest::requestDeptUserInfos({110000}, e); })},
        {u"/api/class/infos"_s, u"classes"_s, single(u"classes"_s), true,
         listed([](ErrorOut e) { return ClassNetRequest::requestClassInfos({10001}, e); })},
        {u"/api/class/studentlist"_s, u"students"_s, single(u"students"_s), true,
         listed([](ErrorOut e) { return ClassNetRequest::requestStudentInfos({110000}, e); })},
        {u"/api/student/recommended"_s, u"data"_s, single(u"data"_s), true,
         listed([](ErrorOut e) { return ClassNetRequest::getStudnetFriendRecommendListWithCurPage(1, 20, e); })},
    };
    for (const Route& route : routes) {
        for (const testsupport::HostileReply& reply : testsupport::hostileListReplies(route.envelope)) {
            SCOPED_TRACE(QString(route.path + u": "_s + reply.name).toStdString());
            const QJsonDocument body = QJsonDocument::fromJson(reply.body);
            const bool noListThere = body.isObject() && !body.object().contains(route.key);
            testsupport::scriptHostileReply(server().controlUrl(), route.path, reply);
            std::optional<platform::Error> error;
            bool answered = false;
            inBackground([&] { answered = route.request(&error); });
            testsupport::clearScript(server().controlUrl(), route.path);
            if (route.missingIsEmpty && noListThere) {
                EXPECT_TRUE(answered) << "a reply without the list asked for by ids answers none";
                continue;
            }
            EXPECT_FALSE(answered);
            EXPECT_TRUE(error);
        }
    }
}

TEST_F(OrgNetRequestTest, TheSessionsUnitAnswersWithItsRecord)
{
    UnitPtr unit;
    inBackground([&] { unit = DeptNetRequest::requestUnitInfo(0); });
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->dwUnitId, 1001u);
    EXPECT_FALSE(unit->strUnitName.isEmpty());
}

TEST_F(OrgNetRequestTest, UnitDetailsGoTenIdsARequest)
{
    script(u"/unit/info"_s, 200, QJsonObject{{u"units"_s, QJsonArray{QJsonObject{{u"unitid"_s, 1}}}}}, 3);
    QList<std::uint32_t> ids;
    for (std::uint32_t id = 1; id <= 25; ++id)
        ids.append(id);
    std::optional<QVariantList> units;
    inBackground([&] { units = OldOrgNetRequest::getUnitInfo(ids); });
    ASSERT_TRUE(units);
    EXPECT_EQ(units->size(), 3);
    QList<int> batchSizes;
    for (const QUrlQuery& query : queries(u"/unit/info"_s))
        batchSizes.append(static_cast<int>(query.queryItemValue(u"unitid"_s, QUrl::FullyDecoded).split(u',').size()));
    EXPECT_EQ(batchSizes, (QList<int>{10, 10, 5}));
    EXPECT_EQ(queries(u"/unit/info"_s).first().queryItemValue(u"unitid"_s, QUrl::FullyDecoded), u"1,2,3,4,5,6,7,8,9,10"_s);

    inBackground([&] { units = OldOrgNetRequest::getUnitInfo({}); });
    EXPECT_FALSE(units);
    EXPECT_EQ(queries(u"/unit/info"_s).size(), 3) << "an empty list sends nothing";
}

TEST_F(OrgNetRequestTest, OnlyAnotherUnitIsNamedAsSubid)
{
    inBackground([] {
        (void)OldOrgNetRequest::getDeptIncrement(1001, 1704067199);
        (void)OldOrgNetRequest::getDeptIncrement(100101, 1704067199);
    });
    const QList<QUrlQuery> sent = queries(u"/unit/deptupdate"_s);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_FALSE(sent[0].hasQueryItem(u"subid"_s));
    EXPECT_EQ(sent[1].queryItemValue(u"subid"_s), u"100101"_s);
}

TEST_F(OrgNetRequestTest, WithoutARequestManagerNothingIsSentAndTheStatusFails)
{
    BaseOrgUpdateManager::instance()->deleteOrgRequestManager();
    const qsizetype before = server().requests().size();
    auto error = failure([](ErrorOut e) { return OldOrgNetRequest::getDeptUsersOfUnit(1001, e).has_value(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 2);
    error = failure([](ErrorOut e) { return ClassNetRequest::requestClassSnapshotver(true, e).has_value(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 2);
    EXPECT_EQ(server().requests().size(), before);

    BaseOrgUpdateManager::instance()->createOrgRequestManager();
    const auto first = BaseOrgUpdateManager::instance()->orgRequestManager();
    BaseOrgUpdateManager::instance()->createOrgRequestManager();
    EXPECT_EQ(BaseOrgUpdateManager::instance()->orgRequestManager(), first) << "the first manager is kept";
    EXPECT_EQ(first->baseURL().scheme(), u"https"_s);
}

TEST_F(OrgNetRequestTest, ThePassportPhotoAddressNamesTheSizeAfterAnF)
{
    const QString url = ClassNetRequest::getStudentPassportUrl(4295077296ull, 1);
    EXPECT_TRUE(url.startsWith(u"https://"_s)) << url.toStdString();
    EXPECT_TRUE(url.endsWith(u"/api/student/papers?uid=4295077296&size=f100"_s)) << url.toStdString();
}

} // namespace
