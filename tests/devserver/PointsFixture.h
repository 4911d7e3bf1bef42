#pragma once

#include "ItemsFixture.h"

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
