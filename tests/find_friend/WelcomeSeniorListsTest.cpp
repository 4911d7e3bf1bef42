// The junior's two senior lists against the stand-in backend (25 tutors) on the junior's own
// databases: the stored rows first, then the pages of 10 (a full page leaves more to load, a short
// one ends it), the page counter kept by a failure, and no answer once the service has gone.
#include "WelcomeBackendTest.h"

#include "find_friend/junior_and_senior/db/JuniorAndSeniorDao.h"
#include "find_friend/junior_and_senior/service/FindMySeniorsListService.h"
#include "find_friend/junior_and_senior/service/MySeniorListService.h"

#include "testsupport/Wait.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// What one page request told its blocks.
struct PageAnswer {
    bool success = false;
    QString error;
    QList<quint64> uids;
    bool full = false;
};

QList<quint64> uidsOf(const SeniorInfoList& seniors)
{
    QList<quint64> uids;
    for (const auto& senior : seniors)
        uids.append(senior->uid);
    return uids;
}

class WelcomeSeniorListsTest : public WelcomeBackendTest {
protected:
    void SetUp() override
    {
        WelcomeBackendTest::SetUp();
        openDatabasesOf(kJunior);
    }

    // Runs one page request of the service and waits for its answer.
    template<typename Start>
    std::optional<PageAnswer> page(Start start)
    {
        std::optional<PageAnswer> answer;
        start([&](const SeniorInfoList& seniors, bool full) { answer = PageAnswer{true, {}, uidsOf(seniors), full}; },
              [&](const QString& error) { answer = PageAnswer{false, error, {}, false}; });
        if (!testsupport::waitUntil([&] { return answer.has_value(); }, testsupport::kBackendPatience))
            ADD_FAILURE() << "no answer";
        return answer;
    }
    std::optional<PageAnswer> refresh(FindMySeniorsListService& service)
    {
        return page([&](auto success, auto failure) { service.getCanApplySeniorsFromNetWithSuccess(success, failure); });
    }
    std::optional<PageAnswer> more(FindMySeniorsListService& service)
    {
        return page([&](auto success, auto failure) { service.getMoreCanApplySeniorsWithSuccess(success, failure); });
    }
    static QString canApplyPage(int number)
    {
        return u"/pwlqs/newer/viewCanApplyOlders/%1/page_no/%2/page_size/10"_s.arg(kJunior).arg(number);
    }
    template<typename Service, typename Read>
    static SeniorInfoList stored(Service& service, Read read)
    {
        std::optional<SeniorInfoList> seniors;
        (service.*read)([&](const SeniorInfoList& list) { seniors = list; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return seniors.has_value(); }));
        return seniors.value_or(SeniorInfoList());
    }
};

} // namespace

TEST_F(WelcomeSeniorListsTest, TheStoredSeniorsComeFirstAndThePagesEndOnAShortOne)
{
    auto seen = std::make_shared<SeniorInfo>();
    seen->uid = 100020;
    seen->name = u"王刚"_s;
    ASSERT_TRUE(JuniorAndSeniorDao::instance().addSeniorRecord({seen}));
    FindMySeniorsListService service;
    EXPECT_EQ(uidsOf(stored(service, &FindMySeniorsListService::getCanApplySeniorsFromLocalWithSuccessBlock)),
              QList<quint64>{100020});

    const auto first = refresh(service);
    ASSERT_TRUE(first && first->success);
    EXPECT_EQ(first->uids.size(), 10);
    EXPECT_TRUE(first->full) << "10 of 25 leave more to load";
    const auto second = more(service);
    ASSERT_TRUE(second && second->success);
    EXPECT_TRUE(second->full);
    const auto third = more(service);
    ASSERT_TRUE(third && third->success);
    EXPECT_EQ(third->uids.size(), 5);
    EXPECT_FALSE(third->full) << "a short page ends the list";
    EXPECT_EQ(service.start(), 4u);

    service.saveApplySeniorsToLocal({});
    SeniorInfoList page = SeniorInfo::deCodeJsonOfDict(QVariantList{QVariantMap{{u"uuid"_s, 100001}, {u"username"_s, u"张磊"_s}}});
    service.saveApplySeniorsToLocal(page);
    ASSERT_TRUE(countedWorkDone());
    EXPECT_EQ(uidsOf(stored(service, &FindMySeniorsListService::getCanApplySeniorsFromLocalWithSuccessBlock)),
              (QList<quint64>{100020, 100001})) << "a stored senior the server no longer lists stays";

    const auto again = refresh(service);
    ASSERT_TRUE(again && again->success);
    EXPECT_EQ(again->uids, first->uids) << "a refresh starts at page 1 again";
    EXPECT_EQ(service.start(), 2u);
}

TEST_F(WelcomeSeniorListsTest, AListOfTwentyEndsOnAnEmptyThirdPage)
{
    script(canApplyPage(3), 200, QJsonObject{{u"list"_s, QJsonArray()}, {u"total"_s, 20}});
    FindMySeniorsListService service;
    ASSERT_TRUE(refresh(service)->full);
    ASSERT_TRUE(more(service)->full) << "the last full page still leaves more";
    const auto third = more(service);
    ASSERT_TRUE(third && third->success);
    EXPECT_TRUE(third->uids.isEmpty());
    EXPECT_FALSE(third->full);
}

TEST_F(WelcomeSeniorListsTest, AFailedLoadMoreAsksTheSamePageAgain)
{
    FindMySeniorsListService service;
    ASSERT_TRUE(refresh(service)->success);
    script(canApplyPage(2), 500, QJsonObject{{u"msg"_s, u"忙"_s}});
    const auto failed = more(service);
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->success);
    EXPECT_EQ(failed->error, u"忙"_s);
    EXPECT_EQ(service.start(), 2u);
    const auto retried = more(service);
    ASSERT_TRUE(retried && retried->success);
    EXPECT_EQ(retried->uids.size(), 10);
    EXPECT_EQ(count(canApplyPage(2)), 2);
}

TEST_F(WelcomeSeniorListsTest, NoAnswerReachesAServiceThatHasGone)
{
    script(canApplyPage(1), 200, QJsonObject{{u"list"_s, QJsonArray()}});
    bool answered = false;
    {
        FindMySeniorsListService service;
        service.getCanApplySeniorsFromNetWithSuccess([&](const SeniorInfoList&, bool) { answered = true; },
                                                     [&](const QString&) { answered = true; });
        service.getCanApplySeniorsFromLocalWithSuccessBlock([&](const SeniorInfoList&) { answered = true; });
    }
    ASSERT_TRUE(countedWorkDone());
    testsupport::spinFor(std::chrono::milliseconds(300));
    EXPECT_FALSE(answered);
}

TEST_F(WelcomeSeniorListsTest, TheJuniorsOwnSeniorsAreStoredAsAppliedTo)
{
    closeDatabases();
    signIn(100032, u"2025110102"_s); // 周子轩, whom 张磊 and 王刚 tutor
    openDatabasesOf(100032);
    MySeniorListService service;
    std::optional<PageAnswer> answer;
    std::optional<SeniorInfoList> received;
    service.getSeniorsWithSuccess(
        [&](const SeniorInfoList& seniors, bool full) {
            received = seniors;
            answer = PageAnswer{true, {}, uidsOf(seniors), full};
        },
        [&](const QString& error) { answer = PageAnswer{false, error, {}, false}; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return answer.has_value(); }, testsupport::kBackendPatience));
    ASSERT_TRUE(answer->success);
    EXPECT_EQ(answer->uids.size(), 2);
    EXPECT_FALSE(answer->full);

    service.saveAppliedSeniorsToLocal(*received);
    ASSERT_TRUE(countedWorkDone());
    EXPECT_EQ(uidsOf(stored(service, &MySeniorListService::getAppliedSeniorsFromLocalWithSuccessBlock)), answer->uids);
    EXPECT_TRUE(JuniorAndSeniorDao::instance().getNotApplyForTutorSeniorsList().isEmpty());
}
