#pragma once

#include "ItemsFixture.h"

#include "testsupport/TestDate.h"

namespace devserver_test {

// Seeded members of the points service the tests name (devserver/README.md, "Points, sign-in
// and tasks").
namespace points_seed {
constexpr quint64 kMiddle = 100002; // 王刚, level 6
constexpr quint64 kTop = 100003;    // 李晓彤, the top level
constexpr qint64 kOwnerExp = 295;   // 张磊, 5 below level 3
constexpr qint64 kSignInExp = 10;
constexpr qint64 kSignInFlowers = 2;
} // namespace points_seed

// A backend with the demo points; requests of the office host carry the session "Cookie".
class PointsTest : public ItemsTest {
protected:
    // The points run on a named day in the middle of a month, which the seed's sign-ins fill
    // up to: a month's attendance tier is still ahead, and a month's end is a move of the
    // server's clock (moveServerTo).
    const testsupport::RunOn day{QDateTime(QDate(2027, 3, 17), QTime(10, 0))};

    HttpResult pointsPost(const QString& sid, const QString& path, const QJsonObject& body = {});
    HttpResult pointsGet(const QString& sid, const QString& path);
    // The answer's JSON after checking HTTP 200 and "code".
    QJsonObject expectCode(const HttpResult& result, int code);
    // Moves the server's day to `day` at noon.
    void moveServerTo(QDate day);
    // The item of the points list with that code.
    QJsonObject pointsItem(const QString& sid, const QString& code);
    QJsonArray tasks(const QString& sid);
    QJsonObject task(const QString& sid, const QString& code);
};

} // namespace devserver_test
