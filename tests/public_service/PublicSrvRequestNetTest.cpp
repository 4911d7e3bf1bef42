// The public platform's REST client against the stand-in backend, with the seeded teacher
// signed in: the followed list with its info requests, the compulsory list, info, logo, menu
// and search, and the failures that must not pass for answers.
#include "public_service/net/PublicSrvRequestNet.h"

#include "user/core/CurUserInfo.h"

#include "testbackend/StandInBackendTest.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class PublicSrvRequestNetTest : public testsupport::StandInBackendTest {
protected:
    void SetUp() override
    {
        StandInBackendTest::SetUp();
        ASSERT_FALSE(signInTeacher().isEmpty());
    }

    // The followed list of the signed-in user, asked as the account manager asks it.
    std::optional<PublicSrvRequestNet::Accounts> followed()
    {
        std::optional<PublicSrvRequestNet::Accounts> accounts;
        inBackground([&] { accounts = PublicSrvRequestNet().getPublicListWithType(0, 1, 2147483647, 0); });
        return accounts;
    }

    void script(const QString& path, int status, const QJsonValue& body, int times = 1)
    {
        control(u"/control/script"_s,
                {{u"path"_s, path}, {u"server"_s, u"main"_s}, {u"times"_s, times}, {u"status"_s, status}, {u"body"_s, body}});
    }

    static const PublicSrvInfo* find(const PublicSrvRequestNet::Accounts& accounts, const QString& pspid)
    {
        for (const PublicSrvInfo& info : accounts) {
            if (info.pspid == pspid)
                return &info;
        }
        return nullptr;
    }
};

TEST_F(PublicSrvRequestNetTest, FollowedListIsCompletedByOneInfoRequestPerAccount)
{
    for (const char* pspidForm : {"text", "number"}) {
        SCOPED_TRACE(pspidForm);
        control(u"/control/psp/platform"_s, {{u"pspid"_s, QString::fromLatin1(pspidForm)}});
        const int infosBefore = count(u"/Vexou/psp/info"_s);
        const auto accounts = followed();
        ASSERT_TRUE(accounts);
        ASSERT_EQ(accounts->size(), 10);
        EXPECT_EQ(count(u"/Vexou/psp/info"_s) - infosBefore, 10);

        // The radio's id lies above 32 bits and must arrive whole, as digits.
        const PublicSrvInfo* radio = find(*accounts, u"4294967307"_s);
        ASSERT_TRUE(radio);
        EXPECT_EQ(radio->name, u"校园电台"_s);
        EXPECT_EQ(radio->regtype, 7u);
        EXPECT_EQ(radio->status, 1);
        EXPECT_FALSE(radio->url.isEmpty()) << "the info reply's avatar address";

        const PublicSrvInfo* deregistered = find(*accounts, u"3000010"_s);
        ASSERT_TRUE(deregistered);
        EXPECT_EQ(deregistered->accountStatus, 4);
    }
}

TEST_F(PublicSrvRequestNetTest, AnAccountWhoseInfoFailsStaysWithoutIt)
{
    // The first info request of the list fails.
    script(u"/Vexou/psp/info"_s, 500, QJsonObject{{u"msg"_s, u"down"_s}});
    const auto accounts = followed();
    ASSERT_TRUE(accounts);
    ASSERT_EQ(accounts->size(), 10);
    const PublicSrvInfo& first = accounts->first();
    EXPECT_FALSE(first.name.isEmpty());
    EXPECT_TRUE(first.url.isEmpty());
    EXPECT_TRUE(first.logo.isEmpty());
    EXPECT_EQ(first.accountStatus, 0);
    EXPECT_FALSE(accounts->at(1).url.isEmpty());
}

TEST_F(PublicSrvRequestNetTest, FailedListsAreNoAnswers)
{
    struct Case {
        const char* name;
        int status;
        QJsonValue body;
    };
    const Case cases[] = {
        {"server error", 500, QJsonObject{{u"msg"_s, u"down"_s}}},
        {"status 200 with a body that is no JSON", 200, u"<html>"_s},
    };
    for (const Case& c : cases) {
        script(u"/Vexou/psp/sublist"_s, c.status, c.body);
        EXPECT_FALSE(followed()) << c.name;
    }
    script(u"/Vexou/psp/sublist"_s, 200, QJsonObject{{u"psp"_s, QJsonArray()}});
    const auto empty = followed();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());

    CurUserInfo::instance().setStrSid(QString());
    EXPECT_FALSE(followed()) << "a refused session";
}

// A listed account keeps the id the info store gives back for it: the unsigned digits of its
// number, however the list writes it (leading zeros, a sign, a number or a text).
TEST_F(PublicSrvRequestNetTest, ListedAccountIdsAreTheUnsignedDigitsTheStoreReadsBack)
{
    struct Case {
        QJsonValue listed;
        QString id;
    };
    const Case cases[] = {
        {u"3000001"_s, u"3000001"_s},
        {u"0003000002"_s, u"3000002"_s},
        {3000003, u"3000003"_s},
        {u"-8"_s, u"18446744073709551608"_s},
        {-9, u"18446744073709551607"_s},
    };
    QJsonArray listed;
    for (const Case& c : cases)
        listed.append(QJsonObject{{u"pspid"_s, c.listed}, {u"name"_s, u"号"_s}, {u"type"_s, 1}});
    script(u"/Vexou/psp/sublist"_s, 200, QJsonObject{{u"psp"_s, listed}});
    const auto accounts = followed();
    ASSERT_TRUE(accounts);
    ASSERT_EQ(accounts->size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const PublicSrvInfo& info = accounts->at(qsizetype(i));
        EXPECT_EQ(info.pspid, cases[i].id) << cases[i].listed.toVariant().toString().toStdString();
        EXPECT_EQ(PublicSrvInfo::initWithDictionary(info.convertToDictionary()).pspid, info.pspid);
    }
}

TEST_F(PublicSrvRequestNetTest, EveryReplyContentTypeIsRead)
{
    for (const char* type : {"application/json", "text/json", "text/javascript", "text/plain"}) {
        control(u"/control/psp/platform"_s, {{u"contentType"_s, QString::fromLatin1(type)}});
        const auto accounts = followed();
        EXPECT_TRUE(accounts && accounts->size() == 10) << type;
    }
}

TEST_F(PublicSrvRequestNetTest, SingleAccountRequests)
{
    std::optional<PublicSrvRequestNet::Accounts> compulsory;
    std::optional<PublicSrvRequestNet::Accounts> found;
    std::optional<PublicSrvRequestNet::Accounts> anyType;
    std::optional<QVariantMap> info;
    std::optional<QVariantMap> avatar;
    std::optional<QVariant> menu;
    std::optional<QVariantMap> unknown;
    inBackground([&] {
        PublicSrvRequestNet net;
        compulsory = net.getDefaultPublicListWithType(0, 2147483647, 0);
        found = net.searchPublicWithName(u"图书"_s, 0, 0, 2147483647);
        // The backend refuses a type other than 1 or 2: the client must not send it.
        anyType = net.searchPublicWithName(u"校"_s, 3, 0, 2147483647);
        info = net.getPublicInfoWithPSPid(u"3000010"_s);
        avatar = net.getPublicAvatarWithPSPid(u"3000002"_s, 100);
        menu = net.getPublicMenuWithPSPid(u"3000002"_s);
        unknown = net.getPublicInfoWithPSPid(u"999"_s);
    });

    ASSERT_TRUE(compulsory);
    ASSERT_EQ(compulsory->size(), 1);
    EXPECT_EQ(compulsory->first().pspid, u"3000001"_s);
    EXPECT_EQ(compulsory->first().subway, 2);
    EXPECT_TRUE(compulsory->first().sub_time.isValid());

    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 1);
    EXPECT_EQ(found->first().name, u"图书馆"_s);
    EXPECT_EQ(found->first().status, 0) << "search replies carry no subscription state";
    ASSERT_TRUE(anyType);
    EXPECT_GT(anyType->size(), 1);

    ASSERT_TRUE(info);
    EXPECT_EQ(info->value(u"status"_s).toInt(), 4);
    ASSERT_TRUE(avatar);
    EXPECT_TRUE(avatar->value(u"url"_s).toString().contains(u"{sid}"_s)) << "placeholders are the caller's to fill";
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->toMap().value(u"button"_s).toList().isEmpty());
    EXPECT_FALSE(unknown);
}

} // namespace
