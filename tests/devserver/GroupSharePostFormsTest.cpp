// The share client's POST forms of "group/members" and "group/list": answered by the group
// service's GET of the same path and query, with the same session rules. A stand-in GET shows
// what reaches it.
#include "devserver/core/detail/GroupShareService.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using devserver::detail::GroupShareService;
using devserver::detail::ServiceRouter;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

class GroupSharePostFormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        devserver::detail::Identity student;
        student.uid = 100001;
        student.type = devserver::detail::Identity::Student;
        m_person.identities.push_back(student);
        m_sid = m_sessions.open(m_person, m_person.identities.front(), devserver::detail::LoginKind::JobNumber).sid;
        // The group service's GET: it echoes what it was asked.
        for (const QString& path : {QStringLiteral("/group/members"), QStringLiteral("/group/list")}) {
            m_router.addWithSession("GET", path, [](const HttpRequest& request, devserver::detail::Session& session) {
                return HttpResponse::json(QJsonObject{{QStringLiteral("target"), QString::fromLatin1(request.target())},
                                                      {QStringLiteral("uid"), qint64(session.uid)},
                                                      {QStringLiteral("body"), QString::fromLatin1(request.body())}});
            });
        }
        m_share.addRoutes(m_router);
    }

    HttpResponse post(const QByteArray& target, const QByteArray& body, bool withSession = true) const
    {
        HttpRequest request;
        request.setMethod("POST");
        request.setTarget(target);
        loopback_http::HttpHeaders headers;
        if (withSession)
            headers.add("Cookie", "PHPSESSID=" + m_sid.toLatin1());
        request.setHeaders(headers);
        request.setBody(body);
        return m_router.handle(request);
    }

    devserver::detail::Person m_person;
    devserver::detail::SessionStore m_sessions;
    devserver::detail::Directory m_directory{devserver::detail::DemoData{}};
    GroupShareService m_share{m_directory};
    ServiceRouter m_router{&m_sessions};
    QString m_sid;
};

TEST_F(GroupSharePostFormsTest, PostFormsAreAnsweredByTheGetOfTheSamePathAndQuery)
{
    const QByteArray targets[] = {"/group/members?gid=500001",
                                  "/group/list?start=0&size=20&updatetime=0&updatetime2=0&isproject=0&isclub=0"};
    for (const QByteArray& target : targets) {
        const HttpResponse answer = post(target, "{\n}\n");
        ASSERT_EQ(answer.status(), 200) << target.toStdString();
        const QJsonObject echoed = QJsonDocument::fromJson(answer.body()).object();
        EXPECT_EQ(echoed.value(QStringLiteral("target")).toString().toLatin1(), target);
        EXPECT_EQ(echoed.value(QStringLiteral("uid")).toInteger(), 100001);
        EXPECT_EQ(echoed.value(QStringLiteral("body")).toString(), QString()) << "a GET carries no body";
    }
}

TEST_F(GroupSharePostFormsTest, PostFormsNeedASessionAndAnObjectBody)
{
    EXPECT_EQ(post("/group/members?gid=500001", "{}", false).status(), 401);
    EXPECT_EQ(post("/group/members?gid=500001", "[1, 2]").status(), 400);
    EXPECT_EQ(post("/group/list?start=0", "garbage").status(), 400);
}

} // namespace
