#include "foundation_sdk/model/ZEBJSONAdapter.h"
#include "foundation_sdk/network/ZEBRestRequestOperationManager.h"

#include "support/IsolatedLogTest.h"
#include "support/LoopbackForumServer.h"
#include "support/OffMainThread.h"
#include "testsupport/Wait.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace resttest {

struct Team final : ZEBModel {
    qint64 teamId = 0;
    QString name;

    static std::vector<ZEBJSONProperty<Team>> JSONKeyPathsByPropertyKey()
    {
        return {ZEBJSONProperty<Team>::member(QStringLiteral("teamId"), QStringLiteral("id"), &Team::teamId),
                ZEBJSONProperty<Team>::member(QStringLiteral("name"), QStringLiteral("name"), &Team::name)};
    }
};

struct Member final : ZEBModel {
    QString name;

    static std::vector<ZEBJSONProperty<Member>> JSONKeyPathsByPropertyKey()
    {
        return {ZEBJSONProperty<Member>::member(QStringLiteral("name"), QStringLiteral("name"), &Member::name)};
    }
};

} // namespace resttest

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;
using resttest::Team;
using RestManager = ZEBRestRequestOperationManager;

QJsonObject team(int id, const char* name)
{
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("name"), QString::fromUtf8(name)}};
}

std::vector<QString> teamNames(const QVariant& models)
{
    std::vector<QString> names;
    for (const QVariant& model : models.toList())
        names.push_back(zeb_modelCast<Team>(model)->name);
    return names;
}

class ZEBRestRequestOperationManagerTest : public sdktest::IsolatedLogTest {
protected:
    // Serves each body at "/api/<name>".
    void serve(const QString& name, QByteArray body)
    {
        forum.server().route("", QStringLiteral("/api/") + name, [body](const HttpRequest&) {
            return HttpResponse::bytes(body, "application/json");
        });
    }

    sdktest::LoopbackForumServer forum;
    RestManager manager{forum.baseUrl()};
    const RestManager::ModelClass teamClass = ZEBModelClass::of<Team>();
};

TEST_F(ZEBRestRequestOperationManagerTest, RepliesMapIntoModels)
{
    serve(QStringLiteral("items"), QJsonDocument(QJsonObject{{QStringLiteral("items"), QJsonArray{team(1, "a"), team(2, "b")}},
                                                             {QStringLiteral("total"), 2}})
                                       .toJson());
    serve(QStringLiteral("list"), QJsonDocument(QJsonArray{team(3, "c")}).toJson());
    serve(QStringLiteral("one"), QJsonDocument(team(4, "d")).toJson());

    struct Case {
        const char* path;
        std::function<void(const QVariant&)> check;
    };
    const Case cases[] = {
        {"items", [](const QVariant& object) { EXPECT_EQ(teamNames(object), (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b")})); }},
        {"list", [](const QVariant& object) { EXPECT_EQ(teamNames(object), std::vector<QString>{QStringLiteral("c")}); }},
        {"one", [](const QVariant& object) {
             const auto one = zeb_modelCast<Team>(object);
             ASSERT_NE(one, nullptr);
             EXPECT_EQ(one->teamId, 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Asynchronously...
        std::optional<QVariant> received;
        std::optional<platform::Error> failed;
        manager.GET(QString::fromUtf8(c.path), QVariant(), nullptr, teamClass,
                    [&](const auto&, const QVariant& object) { received = object; },
                    [&](const auto&, const platform::Error& error) { failed = error; });
        ASSERT_TRUE(sdktest::eventually([&] { return received || failed; }));
        ASSERT_TRUE(received) << failed->localizedFailureReason().toStdString();
        c.check(*received);
        // ...and synchronously.
        QVariant object;
        std::optional<platform::Error> error;
        sdktest::offMainThread(
            [&] { return manager.GETSynchronous(QString::fromUtf8(c.path), QVariant(), nullptr, teamClass, &object, &error); });
        ASSERT_FALSE(error);
        c.check(object);
    }
}

TEST_F(ZEBRestRequestOperationManagerTest, ARepliesThatDoesNotMapFails)
{
    serve(QStringLiteral("nullItems"), "{\"items\": null, \"total\": 0}");
    serve(QStringLiteral("badName"), "{\"id\": 1, \"name\": 12}");
    for (const char* path : {"nullItems", "badName"}) {
        SCOPED_TRACE(path);
        QVariant untouched = QStringLiteral("before");
        std::optional<platform::Error> error;
        sdktest::offMainThread(
            [&] { return manager.GETSynchronous(QString::fromUtf8(path), QVariant(), nullptr, teamClass, &untouched, &error); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain, ZEBJSONAdapter::kErrorDomain);
        EXPECT_EQ(untouched, QStringLiteral("before"));
    }
    // Without a model class the parsed reply comes as it is.
    QVariant object;
    std::optional<platform::Error> error;
    sdktest::offMainThread(
        [&] { return manager.GETSynchronous(QStringLiteral("nullItems"), QVariant(), nullptr, std::nullopt, &object, &error); });
    EXPECT_FALSE(error);
    EXPECT_EQ(object.toMap().value(QStringLiteral("total")).toInt(), 0);
}

TEST_F(ZEBRestRequestOperationManagerTest, TheBeforeRequestHandlerChangesTheRequest)
{
    forum.server().route("POST", QStringLiteral("/api/echo"), [](const HttpRequest& request) {
        return HttpResponse::json(QJsonObject{{QStringLiteral("id"), 1},
                                              {QStringLiteral("name"), QString::fromUtf8(request.header("X-Team"))}});
    });
    const RestManager::BeforeRequestHandler handler = [](HTTPRequest& request) {
        request.setValueForHTTPHeaderField(QStringLiteral("blue"), QStringLiteral("X-Team"));
    };
    QVariant object;
    std::optional<platform::Error> error;
    sdktest::offMainThread(
        [&] { return manager.POSTSynchronous(QStringLiteral("echo"), QVariantMap(), handler, teamClass, &object, &error); });
    ASSERT_FALSE(error);
    EXPECT_EQ(zeb_modelCast<Team>(object)->name, QStringLiteral("blue"));
}

// Two callers wanting different models of one reply each get their own request; the same
// model class joins.
TEST_F(ZEBRestRequestOperationManagerTest, TheModelClassIsPartOfTheRequest)
{
    forum.holdAnswers(QStringLiteral("/api/teams"));
    QVariantList received;
    const auto keep = [&](const auto&, const QVariant& object) { received.append(object); };
    const auto teams = manager.GET(QStringLiteral("teams"), QVariant(), nullptr, teamClass, keep, nullptr);
    const auto sameClass = manager.GET(QStringLiteral("teams"), QVariant(), nullptr, teamClass, keep, nullptr);
    const auto members = manager.GET(QStringLiteral("teams"), QVariant(), nullptr, ZEBModelClass::of<resttest::Member>(),
                                     keep, nullptr);
    EXPECT_EQ(sameClass, teams);
    EXPECT_NE(members, teams);
    ASSERT_TRUE(sdktest::eventually([&] { return forum.heldCount() == 2; }));
    const QJsonDocument reply(QJsonArray{team(1, "red")});
    forum.release(HttpResponse::json(reply));
    forum.release(HttpResponse::json(reply));
    ASSERT_TRUE(sdktest::eventually([&] { return received.size() == 3; }));
    int teamModels = 0;
    int memberModels = 0;
    for (const QVariant& object : received) {
        const QVariant model = object.toList().constFirst();
        teamModels += zeb_modelCast<Team>(model) != nullptr;
        memberModels += zeb_modelCast<resttest::Member>(model) != nullptr;
    }
    EXPECT_EQ(teamModels, 2);
    EXPECT_EQ(memberModels, 1);
}

} // namespace
