// The tutor's list of juniors' requests against the stand-in backend (张磊, 12 requests) on the
// tutor's own databases: pages of 10 ending on the short second page, the requests stored and
// read back, an agreement stored on the request's row, and a clear emptying the table.
#include "WelcomeBackendTest.h"

#include "find_friend/junior_and_senior/db/JuniorAndSeniorDao.h"
#include "find_friend/junior_and_senior/service/MyJuniorRequestListService.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct RequestsPage {
    bool success = false;
    JuniorInfoList juniors;
    bool full = false;
};

QList<quint64> uidsOf(const JuniorInfoList& juniors)
{
    QList<quint64> uids;
    for (const auto& junior : juniors)
        uids.append(junior->uid);
    return uids;
}

class WelcomeJuniorRequestsTest : public WelcomeBackendTest {
protected:
    void SetUp() override
    {
        WelcomeBackendTest::SetUp();
        signIn(kTutor, u"2021110101"_s);
        openDatabasesOf(kTutor);
    }

    template<typename Start>
    static std::optional<RequestsPage> page(Start start)
    {
        std::optional<RequestsPage> answer;
        start([&](const JuniorInfoList& juniors, bool full) { answer = RequestsPage{true, juniors, full}; },
              [&](const QString&) { answer = RequestsPage{}; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return answer.has_value(); }, testsupport::kBackendPatience));
        return answer;
    }
    JuniorInfoList stored()
    {
        std::optional<JuniorInfoList> juniors;
        service.getAllJuniorRequestFromLocalWithSuccessBlock([&](const JuniorInfoList& list) { juniors = list; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return juniors.has_value(); }));
        return juniors.value_or(JuniorInfoList());
    }

    MyJuniorRequestListService service;
};

} // namespace

TEST_F(WelcomeJuniorRequestsTest, TwelveRequestsComeAsAFullPageAndAShortOneAndAreStored)
{
    const auto first = page([&](auto success, auto failure) { service.getJuniorsRequestFromNetWithSuccess(success, failure); });
    ASSERT_TRUE(first && first->success);
    EXPECT_EQ(first->juniors.size(), 10);
    EXPECT_TRUE(first->full);
    const auto second = page([&](auto success, auto failure) { service.getMoreJuniorsRequestWithSuccess(success, failure); });
    ASSERT_TRUE(second && second->success);
    EXPECT_EQ(uidsOf(second->juniors), (QList<quint64>{100046, 100047}));
    EXPECT_FALSE(second->full);

    service.saveAllJuniorRequsetToLocal(first->juniors);
    service.saveAllJuniorRequsetToLocal(second->juniors);
    ASSERT_TRUE(countedWorkDone());
    EXPECT_EQ(stored().size(), 12);

    service.agreeJuniorRequestWithJuniorID(100046, true);
    ASSERT_TRUE(countedWorkDone());
    for (const auto& junior : stored())
        EXPECT_EQ(junior->isAgree, junior->uid == 100046) << junior->uid;

    service.deleteAllJuniorRequest();
    ASSERT_TRUE(countedWorkDone());
    EXPECT_TRUE(stored().isEmpty());
}
