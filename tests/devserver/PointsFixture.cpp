#include "PointsFixture.h"

#include "platform/Clock.h"

namespace devserver_test {

HttpResult PointsTest::pointsPost(const QString& sid, const QString& path, const QJsonObject& body)
{
    return http().postJson(path, body, TestHttpClient::sessionCookie(sid));
}

HttpResult PointsTest::pointsGet(const QString& sid, const QString& path)
{
    return http().get(path, TestHttpClient::sessionCookie(sid));
}

QJsonObject PointsTest::expectCode(const HttpResult& result, int code)
{
    EXPECT_EQ(result.status, 200) << result.body.toStdString();
    const QJsonObject answer = result.json();
    EXPECT_EQ(answer.value(QStringLiteral("code")).toInt(), code) << result.body.toStdString();
    return answer;
}

void PointsTest::moveServerTo(QDate day)
{
    const qint64 offset = platform::Clock::shared().now().secsTo(QDateTime(day, QTime(12, 0)));
    control(QStringLiteral("/control/clock"), {{QStringLiteral("offsetSeconds"), offset}});
}

QJsonObject PointsTest::pointsItem(const QString& sid, const QString& code)
{
    const QJsonObject list = expectCode(pointsGet(sid, QStringLiteral("/ajax/score/getitemlist")), 200);
    for (const QJsonValue& item : list.value(QStringLiteral("items")).toArray()) {
        if (item.toObject().value(QStringLiteral("itemcode")).toString() == code)
            return item.toObject();
    }
    ADD_FAILURE() << "no item " << code.toStdString();
    return {};
}

QJsonArray PointsTest::tasks(const QString& sid)
{
    return expectCode(pointsGet(sid, QStringLiteral("/ajax/tasks")), 200).value(QStringLiteral("tasks")).toArray();
}

QJsonObject PointsTest::task(const QString& sid, const QString& code)
{
    for (const QJsonValue& task : tasks(sid)) {
        if (task.toObject().value(QStringLiteral("itemcode")).toString() == code)
            return task.toObject();
    }
    ADD_FAILURE() << "no task " << code.toStdString();
    return {};
}

} // namespace devserver_test
