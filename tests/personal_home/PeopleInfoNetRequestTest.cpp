// The profile requests against the stand-in backend as 张磊: the bodies and the session cookies
// they carry, and the service's refusals reaching the failure block with their text.
#include "personal_home/net/PeopleInfoNetRequest.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/Wait.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "user/core/CurUserInfo.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace people_info_net_request_test {

constexpr quint64 kZhangLei = 100001;

class PeopleInfoNetRequestTest : public testsupport::StandInBackendTest {
protected:
    void SetUp() override
    {
        StandInBackendTest::SetUp();
        ASSERT_TRUE(m_server);
        (void)ZqBaseFileConfigManager::shareManager();
        m_sid = testsupport::loginSession(server(), u"2021110101@1001"_s, u"tv100001"_s);
        ASSERT_FALSE(m_sid.isEmpty());
        CurUserInfo& user = CurUserInfo::instance();
        user.setQwUid(kZhangLei);
        user.setDwUnitId(testsupport::kSeedUnitId);
        user.setUserType(1);
        user.setStrSid(m_sid);
    }
    void TearDown() override
    {
        PeopleInfoNetRequest::deleteManager();
        CurUserInfo::instance().setQwUid(0);
        StandInBackendTest::TearDown();
    }
    devserver::DevServerOptions backendOptions() const override { return keepingRequests(); }

    // What the blocks were called with: the reply on success, the error's text on failure.
    struct Answer {
        bool success = false;
        QVariant reply;
        QString errorText;
    };
    using Send = std::function<PeopleInfoNetRequest::Operation(PeopleInfoNetRequest::SuccessBlock,
                                                               PeopleInfoNetRequest::FailureBlock)>;

    Answer send(const Send& request)
    {
        std::optional<Answer> answer;
        m_running = request([&answer](const QVariant& reply) { answer = Answer{true, reply, {}}; },
                            [&answer](const platform::Error& error) {
                                answer = Answer{false, {}, error.localizedDescription()};
                            });
        EXPECT_TRUE(testsupport::waitUntil([&answer] { return answer.has_value(); }, testsupport::kBackendPatience));
        return answer.value_or(Answer{});
    }

    // The last request the backend served on the path.
    std::optional<loopback_http::HttpRequest> lastRequest(const QString& path)
    {
        std::optional<loopback_http::HttpRequest> last;
        for (const auto& request : server().requests()) {
            if (request.path() == path)
                last = request;
        }
        return last;
    }

    QString m_sid;
    PeopleInfoNetRequest::Operation m_running;
};

TEST_F(PeopleInfoNetRequestTest, EachRequestCarriesItsBodyAndTheSessionCookies)
{
    struct Case {
        const char* name;
        QString path;
        Send request;
        QJsonObject body;
    };
    const Case cases[] = {
        {"student information with the login uid", u"/api/student/modify"_s,
         [](auto success, auto failure) {
             return PeopleInfoNetRequest::netReqModifyStudentInfoByDic({{u"city"_s, u"杭州"_s}}, std::move(success),
                                                                      std::move(failure));
         },
         QJsonObject{{u"city"_s, u"杭州"_s}, {u"uid"_s, static_cast<qint64>(kZhangLei)}}},
        {"signature", u"/api/user/signature_edit"_s,
         [](auto success, auto failure) {
             return PeopleInfoNetRequest::netReqModifyUserSignatureBySig(u"新的宣言"_s, std::move(success), std::move(failure));
         },
         QJsonObject{{u"signature"_s, u"新的宣言"_s}}},
    };
    for (const Case& c : cases) {
        const Answer answer = send(c.request);
        EXPECT_TRUE(answer.success) << c.name << ": " << answer.errorText.toStdString();
        EXPECT_EQ(answer.reply.toMap().value(u"msg"_s).toString(), u"修改成功"_s) << c.name;
        const auto request = lastRequest(c.path);
        ASSERT_TRUE(request) << c.name;
        EXPECT_EQ(QJsonDocument::fromJson(request->body()).object(), c.body) << c.name;
        EXPECT_EQ(request->header("Cookie"), u"KIVSID=%1; PHPSESSID=%1"_s.arg(m_sid).toUtf8()) << c.name;
    }
}

TEST_F(PeopleInfoNetRequestTest, ARefusalReachesTheFailureBlockWithTheServicesText)
{
    struct Case {
        const char* name;
        Send request;
        QString text;
    };
    const Case cases[] = {
        {"a field that cannot change",
         [](auto success, auto failure) {
             return PeopleInfoNetRequest::netReqModifyStudentInfoByDic({{u"gender"_s, u"1"_s}}, std::move(success),
                                                                      std::move(failure));
         },
         u"不能修改 gender"_s},
        {"a signature over 128 characters",
         [](auto success, auto failure) {
             return PeopleInfoNetRequest::netReqModifyUserSignatureBySig(QString(129, u'x'), std::move(success),
                                                                         std::move(failure));
         },
         u"宣言最多 128 个字"_s},
    };
    for (const Case& c : cases) {
        const Answer answer = send(c.request);
        EXPECT_FALSE(answer.success) << c.name;
        EXPECT_EQ(answer.errorText, c.text) << c.name;
    }
}

} // namespace people_info_net_request_test
