// The university's organisation interface: the first-run guide check and the class record from
// the class service, the departments above a staff member and the organisation name by duty.
#include "OrgBackendTest.h"
#include "OrgStoreEnvironment.h"

#include "org/TovaneUnvOrgInterface.h"

#include "login/session/LoginFirstRunSteps.h"

#include "user/core/CurUserInfo.h"

#include "uikit/UIViewController.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class UnvOrgServiceTest : public OrgBackendTest {
protected:
    std::shared_ptr<TovaneUnvOrgInterface> org = std::make_shared<TovaneUnvOrgInterface>();
};

TEST_F(UnvOrgServiceTest, TheGuideIsNeededUnlessTheRecordSaysTheWizardWasDone)
{
    struct Case {
        const char* name;
        QJsonValue reply;
        QString fault;
        bool guide;
        std::optional<qint64> errorCode;
    };
    const QList<Case> cases{
        {"wizard done", QJsonObject{{u"wizard"_s, true}, {u"class_id"_s, 10001}}, {}, false, {}},
        {"wizard not done", QJsonObject{{u"wizard"_s, false}}, {}, true, {}},
        {"no wizard", QJsonObject{{u"class_id"_s, 10001}}, {}, true, {}},
        {"null wizard", QJsonObject{{u"wizard"_s, QJsonValue::Null}}, {}, true, {}},
        {"transport failure", QJsonObject{}, u"reset"_s, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The network layer sends an idempotent request again after a reset connection.
        script(u"/api/class/studentinfo"_s, 200, c.reply, c.fault.isEmpty() ? 1 : 5, c.fault);
        std::optional<platform::Error> error;
        bool guide = !c.guide;
        inBackground([&] { guide = org->isGuideForStudentWithUid(100001, &error); });
        script(u"/api/class/studentinfo"_s, 200, {}, 0);
        EXPECT_EQ(guide, c.guide);
        EXPECT_EQ(error ? std::optional<qint64>(error->code) : std::nullopt, c.errorCode);
    }
}

// The organisation fills the login's guide check alone: the steps other modules installed stay.
TEST_F(UnvOrgServiceTest, MadeItTakesOnlyTheGuideCheckOfTheLoginsFirstRunSteps)
{
    UIViewController guide;
    UIViewController bindPhone;
    std::optional<std::uint64_t> askedPhoneOf;
    LoginFirstRunSteps::installGuideCheck([](std::uint64_t) { return platform::Result<bool>(false); });
    LoginFirstRunSteps::installGuideScreen([&](const LoginFirstRunSteps::FinishBlock&) { return &guide; });
    LoginFirstRunSteps::installSecretPhoneCheck(
        [&](std::uint64_t wemUid, const LoginFirstRunSteps::PhoneBlock& block) {
            askedPhoneOf = wemUid;
            block(true, false);
        });
    LoginFirstRunSteps::installBindPhoneScreen(
        [&](std::uint64_t, const LoginFirstRunSteps::FinishBlock&, const LoginFirstRunSteps::FinishBlock&) {
            return &bindPhone;
        });

    const auto madeLater = std::make_shared<TovaneUnvOrgInterface>();
    script(u"/api/class/studentinfo"_s, 200, QJsonObject{{u"wizard"_s, false}});
    platform::Result<bool> needsGuide = false;
    inBackground([&] { needsGuide = LoginFirstRunSteps::isGuideForStudentWithUid(100001); });
    ASSERT_TRUE(needsGuide);
    EXPECT_TRUE(needsGuide.value()) << "the class service's record answered, not the step installed before";

    EXPECT_EQ(LoginFirstRunSteps::createGuidingViewControllerWithFinishGuide({}), &guide);
    EXPECT_EQ(LoginFirstRunSteps::bindPhoneViewControllerWithWemUid(7, {}, {}), &bindPhone);
    LoginFirstRunSteps::getSecretPhoneWithUid(7, [](bool, bool) {});
    EXPECT_EQ(askedPhoneOf, std::optional<std::uint64_t>(7));

    // An emptied slot is its default again, the others unchanged.
    LoginFirstRunSteps::installGuideScreen({});
    EXPECT_EQ(LoginFirstRunSteps::createGuidingViewControllerWithFinishGuide({}), nullptr);
    EXPECT_EQ(LoginFirstRunSteps::bindPhoneViewControllerWithWemUid(7, {}, {}), &bindPhone);
    LoginFirstRunSteps::installBindPhoneScreen({});
    LoginFirstRunSteps::installSecretPhoneCheck({});
}

TEST_F(UnvOrgServiceTest, AClassRecordComesFromTheFirstClassOfTheReply)
{
    CurUserInfo::instance().setDwUnitId(1001);
    script(u"/api/class/infos"_s, 200,
           QJsonObject{{u"classes"_s, QJsonArray{QJsonObject{{u"id"_s, 10001}, {u"name"_s, u"计算机一班"_s},
                                                            {u"manager1"_s, 200001}, {u"usercount"_s, 30}},
                                                QJsonObject{{u"id"_s, 10002}, {u"name"_s, u"计算机二班"_s}}}}});
    ClassInfoPtr info;
    std::optional<platform::Error> error;
    inBackground([&] { info = org->getClassInfoWithClassid(10001, &error); });
    ASSERT_TRUE(info);
    EXPECT_FALSE(error);
    EXPECT_EQ(info->dwClassId, 10001u);
    EXPECT_EQ(info->strClassName, u"计算机一班"_s);
    EXPECT_EQ(info->qwManager1, 200001u);
    EXPECT_EQ(info->dwUnitId, 1001u);

    script(u"/api/class/infos"_s, 200, QJsonObject{{u"classes"_s, QJsonArray{}}});
    inBackground([&] { info = org->getClassInfoWithClassid(10001, nullptr); });
    EXPECT_FALSE(info);
    CurUserInfo::instance().setDwUnitId(0);
}

class UnvOrgNamesTest : public OrgStoreEnvironment {
protected:
    void SetUp() override
    {
        OrgStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpUserDatabase());
        // 信息学院 (1) > 计算机系 (2) > 软件教研室 (3); 教务处 (4) at the top.
        execute(u"insert into dept (deptid, deptname, unitid, parentid) values (1, '信息学院', 1001, 0), "
                "(2, '计算机系', 1001, 1), (3, '软件教研室', 1001, 2), (4, '教务处', 1001, 0)"_s);
        execute(u"insert into deptuser (uid, deptid, unitid) values (201, 3, 1001), (202, 2, 1001), (203, 4, 1001), "
                "(204, 9, 1001)"_s);
        execute(u"insert into class (classid, classname, unitid) values (501, '计算机一班', 1001)"_s);
        execute(u"insert into student (uid, classid) values (301, 501), (302, 599)"_s);
        execute(u"insert into guardian (uid, studentuid, classid) values (601, 301, 501), (602, 999, 501)"_s);
    }

    static DetailUserInfoPtr withDuty(quint64 uid, std::int64_t duty)
    {
        auto info = std::make_shared<DetailUserInfo>();
        info->qwUid = uid;
        info->dwType = duty;
        return info;
    }

    std::shared_ptr<TovaneUnvOrgInterface> org = std::make_shared<TovaneUnvOrgInterface>();
};

TEST_F(UnvOrgNamesTest, TheDepartmentsAboveAStaffMember)
{
    struct Case {
        quint64 uid;
        QString department;
        QString company;
    };
    const QList<Case> cases{
        {201, u"计算机系"_s, u"信息学院"_s},
        {202, u"信息学院"_s, u""_s},
        {203, u""_s, u""_s},
        {204, u""_s, u""_s}, // a membership of a department that is not stored
        {999, u""_s, u""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        EXPECT_EQ(org->getDepartmentNameByUid(c.uid), c.department);
        EXPECT_EQ(org->getCompanyNameByUid(c.uid), c.company);
    }
}

TEST_F(UnvOrgNamesTest, TheOrganisationNameFollowsTheDuty)
{
    struct Case {
        const char* name;
        DetailUserInfoPtr info;
        QString expected;
    };
    const QList<Case> cases{
        {"administrator", withDuty(203, 0), u"教务处"_s},
        {"staff", withDuty(201, 1), u"软件教研室"_s},
        {"staff without a membership", withDuty(999, 1), u""_s},
        {"student", withDuty(301, 2), u"计算机一班"_s},
        {"student of a class that is not stored", withDuty(302, 2), u""_s},
        {"parent: the guarded student's class", withDuty(601, 3), u"计算机一班"_s},
        {"parent of a student without a record", withDuty(602, 3), u""_s},
        {"another duty", withDuty(201, 4), u""_s},
        {"no profile", nullptr, u""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(org->getOrgNameByUserInfo(c.info), c.expected);
    }
}

} // namespace
