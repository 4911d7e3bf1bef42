#include "ItemsFixture.h"

namespace devserver_test {

void ItemsTest::SetUp()
{
    SquareTest::SetUp();
    if (HasFatalFailure())
        return;
    m_owner = jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword);
    m_friend = jobNumberLogin(items_seed::kFriendNumber, items_seed::kFriendPassword);
    ASSERT_FALSE(m_owner.isEmpty());
    ASSERT_FALSE(m_friend.isEmpty());
}

QString ItemsTest::identity(const Asker& asker)
{
    return QStringLiteral("sid=%1&cuid=%2").arg(QString::fromLatin1(QUrl::toPercentEncoding(asker.sid))).arg(asker.uid);
}

HttpResult ItemsTest::get(const Asker& asker, const QString& path, const QString& query)
{
    return http().get(path + QLatin1Char('?') + identity(asker) + (query.isEmpty() ? QString() : QLatin1Char('&') + query),
                      cloudHeader());
}

HttpResult ItemsTest::post(const Asker& asker, const QString& path, const QJsonObject& body)
{
    return http().postJson(path + QLatin1Char('?') + identity(asker), body, cloudHeader());
}

QList<QJsonObject> ItemsTest::backpack(const Asker& asker)
{
    QList<QJsonObject> entries;
    for (int start = 0; start < 10000; start += 20) {
        const HttpResult page = get(asker, QStringLiteral("/itemc/myitemlist"), QStringLiteral("type=1&count=20&start=%1").arg(start));
        EXPECT_EQ(page.status, 200) << page.body.toStdString();
        const QJsonArray data = page.json().value(QStringLiteral("data")).toArray();
        for (const QJsonValue& entry : data)
            entries.append(entry.toObject());
        if (data.size() < 20)
            break;
    }
    return entries;
}

qint64 ItemsTest::held(const Asker& asker, qint64 itemtype)
{
    const HttpResult sum = get(asker, QStringLiteral("/itemc/getitembytype"), QStringLiteral("type=%1").arg(itemtype));
    EXPECT_EQ(sum.status, 200) << sum.body.toStdString();
    return sum.json().value(QStringLiteral("item_sum")).toInteger(-1);
}

std::optional<QJsonObject> ItemsTest::entryWhere(const Asker& asker, const std::function<bool(const QJsonObject&)>& match)
{
    for (const QJsonObject& entry : backpack(asker)) {
        if (match(entry))
            return entry;
    }
    return std::nullopt;
}

std::optional<AppMessageRead> ItemsTest::nextAppMessage(ImTestClient& client, const QString& permcode)
{
    for (int skipped = 0; skipped < 20; ++skipped) {
        const auto message = nextServerMessage(client);
        if (!message)
            return std::nullopt;
        const auto read = message->sender == 0 ? AppMessageRead::json(message->content) : std::nullopt;
        if (read && read->permcode == permcode)
            return read;
    }
    return std::nullopt;
}

} // namespace devserver_test
