#include "devserver/core/detail/PublicAccountSeed.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using devserver::detail::PublicAccount;
using devserver::detail::PublicAccountSeed;

namespace {

using namespace Qt::StringLiterals;

// One account that reads, changed by `change`.
QJsonObject accountWith(const std::function<void(QJsonObject&)>& change)
{
    QJsonObject account = QJsonDocument::fromJson(R"({"pspid": "1", "name": "a", "description": "d", "type": 1,
        "regtype": 6, "subway": 1, "auth": 0, "star": 0, "mode": 0, "created": "20240901",
        "menu": [{"type": "click", "name": "k", "key": "K"}], "answers": {"K": "yes"}})")
                              .object();
    change(account);
    return account;
}

QByteArray seedOf(const QJsonArray& accounts)
{
    return QJsonDocument(QJsonObject{{u"accounts"_s, accounts}}).toJson();
}

TEST(PublicAccountSeedTest, TheBuiltInAccountsHoldEveryKind)
{
    const auto read = PublicAccountSeed::readFile(PublicAccountSeed::kBuiltIn);
    ASSERT_TRUE(read) << read.error().localizedDescription().toStdString();
    const std::vector<PublicAccount>& accounts = read.value();
    ASSERT_EQ(accounts.size(), 12u);
    const auto count = [&](const std::function<bool(const PublicAccount&)>& test) {
        return std::count_if(accounts.begin(), accounts.end(), test);
    };
    EXPECT_EQ(count([](const PublicAccount& a) { return a.isCompulsory(); }), 1);
    EXPECT_EQ(count([](const PublicAccount& a) { return a.isDeregistered(); }), 1);
    EXPECT_GT(count([](const PublicAccount& a) { return a.type == 1; }), 0);
    EXPECT_GT(count([](const PublicAccount& a) { return a.type == 2; }), 0);
    for (quint64 regtype : {6u, 7u, 8u})
        EXPECT_GT(count([regtype](const PublicAccount& a) { return a.regtype == regtype; }), 0) << regtype;
    EXPECT_EQ(count([](const PublicAccount& a) { return a.history == PublicAccount::History::Showcase; }), 1);
    EXPECT_GT(count([](const PublicAccount& a) { return a.pspid.toULongLong() > 0xFFFFFFFFu; }), 0);
}

TEST(PublicAccountSeedTest, RefusesAccountsThatDoNotHoldTogether)
{
    const QJsonObject click{{u"type"_s, u"click"_s}, {u"name"_s, u"k"_s}, {u"key"_s, u"K"_s}};
    const struct {
        const char* name;
        std::function<void(QJsonObject&)> change;
    } cases[] = {
        {"an id that is no number", [](QJsonObject& a) { a[u"pspid"_s] = u"x1"_s; }},
        {"no name", [](QJsonObject& a) { a.remove(u"name"_s); }},
        {"a bad date", [](QJsonObject& a) { a[u"created"_s] = u"2024-09-01"_s; }},
        {"an unknown history", [](QJsonObject& a) { a[u"history"_s] = u"long"_s; }},
        {"five buttons", [&](QJsonObject& a) { a[u"menu"_s] = QJsonArray{click, click, click, click, click}; }},
        {"six entries under a button",
         [&](QJsonObject& a) {
             a[u"menu"_s] = QJsonArray{QJsonObject{{u"name"_s, u"m"_s},
                                                   {u"sub_button"_s, QJsonArray{click, click, click, click, click, click}}}};
         }},
        {"a click without a key", [](QJsonObject& a) { a[u"menu"_s] = QJsonArray{QJsonObject{{u"type"_s, u"click"_s}, {u"name"_s, u"k"_s}}}; }},
        {"a view without a URL", [](QJsonObject& a) { a[u"menu"_s] = QJsonArray{QJsonObject{{u"type"_s, u"view"_s}, {u"name"_s, u"v"_s}}}; }},
        {"an answer no entry clicks", [](QJsonObject& a) { a[u"answers"_s] = QJsonObject{{u"OTHER"_s, u"no"_s}}; }},
        {"a follower that is no uid", [](QJsonObject& a) { a[u"followers"_s] = QJsonArray{u"me"_s}; }},
    };
    const QJsonObject good = accountWith([](QJsonObject&) {});
    ASSERT_TRUE(PublicAccountSeed::read(seedOf({good})));
    for (const auto& c : cases)
        EXPECT_FALSE(PublicAccountSeed::read(seedOf({accountWith(c.change)}))) << c.name;
    EXPECT_FALSE(PublicAccountSeed::read(seedOf({good, good}))) << "an id twice";
    EXPECT_FALSE(PublicAccountSeed::read("{\"accounts\": 3}"));
}

} // namespace
