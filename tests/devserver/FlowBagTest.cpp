#include "DevServerFixture.h"

using namespace devserver_test;

namespace {

class FlowBagTest : public DevServerTest {
protected:
    HttpResult claimed(quint64 uid, quint32 unit = seed::kUnitId)
    {
        return http().get(QStringLiteral("/pwlqs/advact/judgeGotWOflowBag/%1/unitID/%2").arg(uid).arg(unit),
                          {{"Content-Type", "application/json"}});
    }
    HttpResult claim(quint64 uid, const QString& mobile, quint32 unit = seed::kUnitId)
    {
        return http().postJson(QStringLiteral("/pwlqs/advact/applyWOflowBag"),
                               {{QStringLiteral("uuid"), qint64(uid)}, {QStringLiteral("imei"), mobile}, {QStringLiteral("unitID"), qint64(unit)}});
    }
    static int code(const HttpResult& result) { return result.json().value(QStringLiteral("code")).toInt(); }
};

} // namespace

TEST_F(FlowBagTest, TheSeedsClaimsAndUnknownUsers)
{
    const struct {
        quint64 uid;
        int status;
        int count;
    } cases[] = {
        {seed::kTeacherUid, 200, 1}, // 张子涵 has claimed
        {seed::kStudentUid, 200, 0},
        {999999, 404, -1},
    };
    for (const auto& test : cases) {
        const HttpResult answer = claimed(test.uid);
        EXPECT_EQ(answer.status, test.status) << test.uid;
        if (test.count >= 0)
            EXPECT_EQ(answer.json().value(QStringLiteral("count")).toInt(-1), test.count) << test.uid;
        else
            EXPECT_TRUE(answer.hasMessage());
    }
    EXPECT_EQ(http().get(QStringLiteral("/pwlqs/advact/judgeGotWOflowBag/100001/unit/1001")).status, 400);
}

TEST_F(FlowBagTest, AUserClaimsOnceWhileTheCampaignIsOpen)
{
    const struct {
        const char* what;
        quint64 uid;
        QString mobile;
        quint32 unit;
        int code;
    } refusals[] = {
        {"ten digits", seed::kStudentUid, QStringLiteral("1860000000"), seed::kUnitId, 400},
        {"not digits", seed::kStudentUid, QStringLiteral("1860000000x"), seed::kUnitId, 400},
        {"an unknown user", 999999, QStringLiteral("18600000001"), seed::kUnitId, 404},
        {"another unit", seed::kStudentUid, QStringLiteral("18600000001"), 4242, 403},
        {"claimed in the seed", seed::kTeacherUid, QStringLiteral("18600000001"), seed::kUnitId, 409},
    };
    for (const auto& test : refusals) {
        const HttpResult answer = claim(test.uid, test.mobile, test.unit);
        EXPECT_EQ(answer.status, 200) << test.what;
        EXPECT_EQ(code(answer), test.code) << test.what;
        EXPECT_FALSE(answer.json().value(QStringLiteral("msg")).toString().isEmpty()) << test.what;
    }
    EXPECT_EQ(claimed(seed::kStudentUid).json().value(QStringLiteral("count")).toInt(), 0) << "refusals claim nothing";

    EXPECT_EQ(code(claim(seed::kStudentUid, QStringLiteral("18600000001"))), 200);
    EXPECT_EQ(claimed(seed::kStudentUid).json().value(QStringLiteral("count")).toInt(), 1);
    EXPECT_EQ(code(claim(seed::kStudentUid, QStringLiteral("18600000001"))), 409);

    // One switch closes both the campaign check and the claims.
    control(QStringLiteral("/control/square"), {{QStringLiteral("campaign"), false}});
    EXPECT_EQ(http().get(QStringLiteral("/pwlqs/advact/judgeOpenWOflowBag/%1").arg(seed::kUnitId)).json().value(QStringLiteral("count")).toInt(), 0);
    EXPECT_EQ(code(claim(100002, QStringLiteral("18600000002"))), 403);
    EXPECT_EQ(claimed(100002).json().value(QStringLiteral("count")).toInt(), 0);
}
