// The keyword search of people against the stand-in backend: the query it sends, how list and
// single replies map to records, and how refusals and lost connections reach its blocks.
#include "WelcomeBackendTest.h"

#include "find_friend/net/FindFriendNetRequest.h"
#include "find_friend/service/FindFriendService.h"

#include "foundation/network/URLErrors.h"

#include "testsupport/Wait.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kSearchPath = u"/api/search/users"_s;

// What one search's blocks were told.
struct Outcome {
    bool called = false;
    QList<FoundPerson> people;
    std::optional<platform::Error> error;
};

class FindFriendNetRequestTest : public WelcomeBackendTest {
protected:
    Outcome search(const QString& keyword)
    {
        Outcome outcome;
        FindFriendNetRequest::netRequestFindFriendWithKeyword(
            keyword,
            [&outcome](const QList<FoundPerson>& people) {
                outcome.called = true;
                outcome.people = people;
            },
            [&outcome](const platform::Error& error) {
                outcome.called = true;
                outcome.error = error;
            });
        EXPECT_TRUE(testsupport::waitUntil([&] { return outcome.called; }, testsupport::kBackendPatience));
        return outcome;
    }
    template<typename Model>
    static std::shared_ptr<Model> personAt(const Outcome& outcome, int index)
    {
        if (index >= outcome.people.size() || !std::holds_alternative<std::shared_ptr<Model>>(outcome.people[index]))
            return nullptr;
        return std::get<std::shared_ptr<Model>>(outcome.people[index]);
    }
};

TEST_F(FindFriendNetRequestTest, ANameFindsAListWithTheSessionAndTheKeywordArrivesAsOneValue)
{
    const Outcome found = search(u"张"_s);
    ASSERT_FALSE(found.error);
    ASSERT_GE(found.people.size(), 2) << "several seeded people carry the name";
    for (int i = 0; i < found.people.size(); ++i) {
        const auto person = personAt<SearchUserInfoModel>(found, i);
        ASSERT_TRUE(person) << "a list row at " << i;
        EXPECT_NE(person->uid, 0u);
        EXPECT_TRUE(person->userName.contains(u'张') || person->workId.contains(u'张'));
    }
    EXPECT_EQ(QString::fromUtf8(lastRequest(kSearchPath).cookieValue("KIVSID")), m_sid);

    script(kSearchPath, 200, QJsonObject{{u"total"_s, 0}, {u"data"_s, QJsonArray()}});
    const Outcome injected = search(u"张 三&x=1?y=2"_s);
    const auto request = lastRequest(kSearchPath);
    EXPECT_EQ(request.query().queryItemValue(u"keyword"_s, QUrl::FullyDecoded), u"张 三&x=1?y=2"_s);
    EXPECT_FALSE(request.query().hasQueryItem(u"x"_s)) << request.target().constData();
    EXPECT_TRUE(injected.people.isEmpty()) << "a total of 0 is an empty list";
    EXPECT_FALSE(injected.error);
}

TEST_F(FindFriendNetRequestTest, ListAndSingleRepliesMapTheirOwnKeys)
{
    const QJsonObject row{{u"uid"_s, 9007199254740993LL}, {u"name"_s, u"李海燕"_s}, {u"workid"_s, u"2021"_s},
                          {u"gender"_s, 5},               {u"signature"_s, u"hi"_s}, {u"sysavatar"_s, 3},
                          {u"isfollow"_s, 1},             {u"flag"_s, 2}};
    const QJsonObject woman{{u"uid"_s, 7}, {u"gender"_s, 2}};
    const QJsonObject textSex{{u"uid"_s, 8}, {u"gender"_s, u"1"_s}};
    script(kSearchPath, 200, QJsonObject{{u"total"_s, 3}, {u"data"_s, QJsonArray{row, woman, textSex}}});
    const Outcome list = search(u"李"_s);
    ASSERT_EQ(list.people.size(), 3);
    const auto first = personAt<SearchUserInfoModel>(list, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->uid, 9007199254740993ULL) << "ids never pass through a double";
    EXPECT_EQ(first->userName, u"李海燕"_s);
    EXPECT_EQ(first->workId, u"2021"_s);
    EXPECT_EQ(first->sex, 0) << "a list keeps 0, 1 and 2 only";
    EXPECT_EQ(first->signature, u"hi"_s);
    EXPECT_EQ(first->sysAvatar, 3u);
    EXPECT_EQ(first->isFollow, 1u);
    EXPECT_EQ(first->flag, 2u);
    EXPECT_EQ(personAt<SearchUserInfoModel>(list, 1)->sex, 2);
    EXPECT_EQ(personAt<SearchUserInfoModel>(list, 2)->sex, 0) << "a text maps to nothing";

    script(kSearchPath, 200,
           QJsonObject{{u"uid"_s, 100001}, {u"username"_s, u"张磊"_s}, {u"workid"_s, u"2021110101"_s},
                       {u"gender"_s, 5}, {u"email"_s, u"z@x.cn"_s}, {u"duty"_s, u"学生"_s}, {u"status"_s, 1},
                       {u"mobilephone"_s, u"13800000000"_s}});
    const Outcome single = search(u"2021110101"_s);
    ASSERT_EQ(single.people.size(), 1);
    const auto one = personAt<SingleSearchUserModel>(single, 0);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->uid, 100001u);
    EXPECT_EQ(one->userName, u"张磊"_s);
    EXPECT_EQ(one->sex, 5) << "the single form keeps its gender as it is";
    EXPECT_EQ(one->email, u"z@x.cn"_s);
    EXPECT_EQ(one->duty, u"学生"_s);
    EXPECT_EQ(one->status, 1u);
    EXPECT_EQ(one->mobilePhone, 13800000000ULL);

    script(kSearchPath, 200, QJsonObject{{u"duty"_s, u"学生"_s}});
    const Outcome nobody = search(u"x"_s);
    ASSERT_EQ(nobody.people.size(), 1) << "without \"total\" the reply is always one person";
    EXPECT_EQ(personAt<SingleSearchUserModel>(nobody, 0)->uid, 0u);

    script(kSearchPath, 200, QJsonObject{{u"total"_s, 1}, {u"data"_s, u"none"_s}});
    const Outcome broken = search(u"x"_s);
    ASSERT_TRUE(broken.error);
    EXPECT_EQ(broken.error->code, 2) << "an unparsable reply";
}

TEST_F(FindFriendNetRequestTest, RefusalsBecomeErrorsWithTheirStatusAndTheServersText)
{
    const QJsonObject explained{{u"err_msg"_s, u"关键字有误"_s}, {u"err_data"_s, QJsonArray{u"a"_s}}};
    const struct {
        int status;
        QString description;
    } cases[] = {{400, u"关键字有误"_s}, {409, u"关键字有误"_s}, {500, u"关键字有误"_s}, {404, QString()}};
    for (const auto& c : cases) {
        script(kSearchPath, c.status, explained);
        const Outcome refused = search(u"张"_s);
        ASSERT_TRUE(refused.error) << c.status;
        EXPECT_EQ(refused.error->code, c.status);
        EXPECT_EQ(refused.error->userInfo.value(platform::Error::kLocalizedDescriptionKey).toString(), c.description)
            << c.status;
        EXPECT_EQ(refused.error->userInfo.contains(platform::Error::kLocalizedRecoveryOptionsKey), c.status != 404);
    }

    // The network layer sends a GET again when the connection drops; each try is reset.
    control(u"/control/script"_s,
            {{u"path"_s, kSearchPath}, {u"fault"_s, u"reset"_s}, {u"body"_s, u""_s}, {u"times"_s, 10}});
    const Outcome lost = search(u"张"_s);
    ASSERT_TRUE(lost.error);
    EXPECT_EQ(lost.error->domain, URLErrors::kDomain) << "the connection's own error is kept";
    EXPECT_LT(lost.error->code, 0);
}

TEST_F(FindFriendNetRequestTest, TheServiceHandsOverThePeopleOrTheUserTextOfTheFailure)
{
    const auto service = ZqBaseService::create<FindFriendService>();
    bool done = false;
    QList<FoundPerson> people;
    service->getFriendInfoByKeyword(u"张"_s, [&](const QList<FoundPerson>& found) { people = found, done = true; },
                                    [&](const QString&) { done = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
    EXPECT_FALSE(people.isEmpty());

    // A lost connection reaches the screen as the system's text of it.
    control(u"/control/script"_s,
            {{u"path"_s, kSearchPath}, {u"fault"_s, u"reset"_s}, {u"body"_s, u""_s}, {u"times"_s, 10}});
    QString message;
    bool succeeded = false;
    done = false;
    service->getFriendInfoByKeyword(u"张"_s, [&](const QList<FoundPerson>&) { succeeded = true, done = true; },
                                    [&](const QString& text) { message = text, done = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(message.isEmpty());
}

} // namespace
