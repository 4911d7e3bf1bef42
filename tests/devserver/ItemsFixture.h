#pragma once

#include "SquareFixture.h"

#include <QJsonArray>
#include <QJsonObject>

namespace devserver_test {

// Seeded members of the item service the tests name (devserver/README.md, "Items and gifts").
namespace items_seed {
constexpr quint64 kOwner = seed::kStudentUid; // 张磊: 23 backpack entries, 45 gifts received
constexpr quint64 kFriend = 100002;           // 王刚
inline const QString kFriendNumber = QStringLiteral("2021110102");
inline const QString kFriendPassword = QStringLiteral("tv100002");
constexpr qint64 kFlower = 20000;
constexpr qint64 kTicket = 10000;
constexpr qint64 kSpecialDayTicket = 10001;
constexpr qint64 kTreasureBox = 30001;
constexpr qint64 kGift = 40001;
constexpr qint64 kMonopolyGift = 40002;
constexpr qint64 kHourMicros = 3600LL * 1000000;
} // namespace items_seed

// A backend with the demo items and the item client's requests: "sid" and "cuid" in the query,
// "CLOUDID" in the header.
class ItemsTest : public SquareTest {
protected:
    void SetUp() override;

    struct Asker {
        QString sid;
        quint64 uid = 0;
    };
    Asker owner() const { return {m_owner, items_seed::kOwner}; }
    Asker friendOf() const { return {m_friend, items_seed::kFriend}; }

    // `query` without "?" ("type=1&start=0").
    HttpResult get(const Asker& asker, const QString& path, const QString& query = {});
    HttpResult post(const Asker& asker, const QString& path, const QJsonObject& body);
    // The query's identity alone, for the identity refusals.
    static QString identity(const Asker& asker);
    static TestHttpClient::Headers cloudHeader() { return {{"CLOUDID", "1"}}; }

    // Every live backpack entry, page by page of 20.
    QList<QJsonObject> backpack(const Asker& asker);
    // How many items of a type the asker holds.
    qint64 held(const Asker& asker, qint64 itemtype);
    // A backpack entry of the owner's matching `match`.
    std::optional<QJsonObject> entryWhere(const Asker& asker, const std::function<bool(const QJsonObject&)>& match);

    // The next pushed application message of a code from sender 0, skipping others.
    static std::optional<AppMessageRead> nextAppMessage(ImTestClient& client, const QString& permcode);

    QString m_owner;
    QString m_friend;
};

} // namespace devserver_test
