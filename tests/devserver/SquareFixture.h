#pragma once

#include "ForumFixture.h"
#include "ImServerFixture.h"

#include <QHash>

namespace devserver_test {

// Seeded members of the square the tests name (devserver/README.md, "The square").
namespace square_seed {
constexpr quint64 kJoinCommunity = 120;                // 张子涵 manages it; two join requests wait
constexpr quint64 kStudentsOwnCommunity = 102;          // 张磊 created it
constexpr quint64 kApplicantUid = 100006;
inline const QString kApplicantNumber = QStringLiteral("2021110106");
} // namespace square_seed

// An application message's body as the client reads it: the XML form's attributes, its
// business and the children's texts (and "result"'s value), or the JSON form's members.
struct AppMessageRead {
    quint32 appid = 0;
    QString permcode;
    QString bussid;
    QString business;
    QHash<QString, QString> children;
    QString resultValue;
    QJsonObject msgbody; // JSON form: "msgbody" parsed
    static std::optional<AppMessageRead> xml(const QByteArray& body);
    static std::optional<AppMessageRead> json(const QByteArray& body);
};

class SquareTest : public ForumTest {
protected:
    // A square request with the session's cookie.
    HttpResult square(const QByteArray& method, const QString& path, const QString& sid, const QJsonObject& body = {});
    QJsonObject squareJson(const QString& path, const QString& sid);
    // A logged-in IM point of the user.
    std::unique_ptr<ImTestClient> imClient(quint64 uid, const QString& sid);
    // The status a group login of the community's chat group answers.
    static quint16 groupLogin(ImTestClient& client, quint64 gid);
    // The next pushed server message (31) the client gets, read as an application message.
    static std::optional<bodies::SrvMsg> nextServerMessage(ImTestClient& client);
};

} // namespace devserver_test
