// The points requests against the stand-in backend, through the shared manager and the
// module's interface object: 张磊 signs in, reads his month, his points and another user's,
// the items and ways and claims one; the screen factories answer none; an untrusted server is
// refused and its failure line masks the session.
#include "experience/HqCalendarLogic.h"
#include "experience/HqSiginInHistoryCache.h"
#include "experience/core/ExperienceCache.h"
#include "experience/core/ExperienceInterfaceInstance.h"
#include "experience/core/IntegralItem2.h"
#include "experience/core/RecevieScoreInfo.h"
#include "experience/core/SignInInfo.h"
#include "experience/core/UserLevelInfo.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "shell/core/InterfaceFactory.h"
#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/Wait.h"
#include "uikit/UIImage.h"
#include "user/core/CurUserInfo.h"

#include "platform/Clock.h"

#include <QFile>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kZhangLei = 100001;
constexpr quint64 kWangGang = 100002;

class ExperienceBackendTest : public testsupport::StandInBackendTest {
protected:
    devserver::DevServerOptions backendOptions() const override { return keepingRequests(); }

    void signInZhangLei()
    {
        // The first read of the configuration trusts the backend's CA.
        (void)ZqBaseFileConfigManager::shareManager();
        const QString sid = testsupport::loginSession(server(), u"2021110101@1001"_s, u"tv100001"_s);
        ASSERT_FALSE(sid.isEmpty());
        CurUserInfo::instance().setStrSid(sid);
        CurUserInfo::instance().setQwUid(kZhangLei);
    }

    static std::shared_ptr<RequestResult> inBackground(const std::function<std::shared_ptr<RequestResult>()>& call)
    {
        std::shared_ptr<RequestResult> result;
        StandInBackendTest::inBackground([&] { result = call(); });
        return result;
    }

    static ExperienceRequestOperationManager& manager() { return ExperienceCache::sharedExperienceCache().manager(); }

    QVariantMap month(const QDate& day) const { return {{u"signmonth"_s, day.toString(u"yyyy-MM"_s)}}; }
};

class LoadedMonths : public HqCalendarLogicDelegate {
public:
    void dateSelected(HqCalendarLogic&, const QDate&) override {}
    void monthChangeDirection(HqCalendarLogic&, int) override {}
    void monthChangeDirection(HqCalendarLogic&, int direction, const QStringList& signInData) override
    {
        directions.append(direction);
        indexes.append(signInData);
    }

    QList<int> directions;
    QList<QStringList> indexes;
};

} // namespace

TEST_F(ExperienceBackendTest, ZhangLeiSignsInReadsHisMonthAndPointsAndClaimsAReward)
{
    signInZhangLei();
    const QDate today = platform::Clock::shared().now().date();
    EXPECT_EQ(inBackground([] { return manager().getSignInTodayStutas(QVariant()); })->extendObject().toMap().value(u"status"_s), 0);

    const auto signIn = inBackground([] { return manager().execSignIn(QVariant()); });
    ASSERT_EQ(signIn->dwRetCode(), 200);
    const SignInInfo signedIn = signIn->extendObject().value<SignInInfo>();
    EXPECT_EQ(signedIn.swLevelUp, 1) << "his first sign-in crosses level 3";
    EXPECT_EQ(signedIn.strDate, today.toString(u"yyyy-MM-dd"_s));
    ASSERT_FALSE(signedIn.arrSignInItems.isEmpty());
    EXPECT_EQ(signedIn.arrSignInItems.first().strItemCode, u"SIGNIN"_s);
    EXPECT_EQ(inBackground([] { return manager().execSignIn(QVariant()); })->dwRetCode(), 201);
    EXPECT_EQ(inBackground([] { return manager().getSignInTodayStutas(QVariant()); })->extendObject().toMap().value(u"status"_s), 1);

    const auto thisMonth = inBackground([&] { return manager().getSignInList(month(today)); });
    ASSERT_EQ(thisMonth->dwRetCode(), 200);
    const auto days = thisMonth->extendObject().value<QList<SignInInfo>>();
    ASSERT_FALSE(days.isEmpty());
    EXPECT_EQ(days.last().strDate, today.toString(u"yyyy-MM-dd"_s));
    EXPECT_EQ(days.last().qwUid, kZhangLei);
    EXPECT_EQ(days.last().qwUnitId, testsupport::kSeedUnitId);
    const auto lastMonth = inBackground([&] { return manager().getSignInList(month(today.addMonths(-1))); });
    EXPECT_EQ(lastMonth->extendObject().value<QList<SignInInfo>>().size(), today.addMonths(-1).daysInMonth() - 2)
        << "every day of last month but the 10th and the 20th";

    const UserLevelInfo own = inBackground([] { return manager().getSignInUserInfo(QVariant()); })->extendObject().value<UserLevelInfo>();
    EXPECT_EQ(own.qwUid, kZhangLei);
    EXPECT_EQ(own.qwTotalExp, 305u);
    EXPECT_EQ(own.levelInfo, IntegralILevel(3, 300, 600));
    const QVariantMap other{{u"uid"_s, QVariant::fromValue(kWangGang)}};
    const UserLevelInfo wang = inBackground([&] { return manager().getSignInUserInfo(other); })->extendObject().value<UserLevelInfo>();
    EXPECT_EQ(wang.qwUid, kWangGang);
    EXPECT_EQ(wang.levelInfo, IntegralILevel(6, 1500, 2100));

    const auto items = inBackground([] { return manager().getItemList(QVariant()); })->extendObject().value<QList<ActionItemExt>>();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.first().strItemCode, u"SIGNIN"_s);
    const auto ways = inBackground([] { return manager().getActionList(QVariant()); })->extendObject().value<QList<ActionItem>>();
    const auto photo = std::find_if(ways.begin(), ways.end(), [](const ActionItem& way) { return way.strItemCode == u"PHOTO"_s; });
    ASSERT_NE(photo, ways.end());
    const QVariantMap claim{{u"itemcode"_s, photo->strItemCode}, {u"actionid"_s, photo->swActionId}};
    const auto claimed = inBackground([&] { return manager().getReceiveScore(claim); });
    EXPECT_EQ(claimed->dwRetCode(), 200);
    EXPECT_EQ(claimed->extendObject().value<RecevieScoreInfo>().qwExp, 20u);
    EXPECT_EQ(inBackground([&] { return manager().getReceiveScore(claim); })->dwRetCode(), 403) << "claimed already";
    EXPECT_EQ(inBackground([] { return manager().getInitWizard(QVariant()); })->dwRetCode(), 200);
}

TEST_F(ExperienceBackendTest, TheInterfaceObjectAsksForTheGivenUserAndAnswersNoScreen)
{
    signInZhangLei();
    ExperienceInterfaceInstance::registerInterface(InterfaceFactory::factory());
    const auto experience = ExperienceInterfaceInstance::experienceInterface();
    ASSERT_TRUE(experience);

    const auto own = inBackground([&] { return experience->getSignInUserInfo(QVariant()); });
    EXPECT_EQ(own->extendObject().value<UserLevelInfo>().qwUid, kZhangLei);
    const QVariantMap large{{u"uid"_s, QVariant::fromValue<quint64>(9007199254740993ull)}};
    const auto unknown = inBackground([&] { return experience->getSignInUserInfo(large); });
    EXPECT_EQ(unknown->dwRetCode(), 404) << "nobody has that id";
    const auto requests = server().requests();
    QStringList asked;
    for (const auto& request : requests) {
        if (request.path() == u"/ajax/score/info"_s)
            asked.append(request.query().toString());
    }
    EXPECT_EQ(asked, (QStringList{QString(), u"uid=9007199254740993"_s})) << "none, then exactly that id";

    EXPECT_EQ(experience->getScoreViewController(), nullptr);
    EXPECT_EQ(experience->moreScoreViewControllerWithAvatarImage(UIImage(), u"LV3"_s, u"学霸"_s, 0.5), nullptr);
    EXPECT_EQ(experience->singnInViewController(), nullptr);
}

TEST_F(ExperienceBackendTest, AnUntrustedServerIsRefusedAndItsFailureLineMasksTheSession)
{
    // Without the backend's CA in the settings, its certificate does not verify.
    ASSERT_TRUE(QFile::remove(m_configDir.filePath(u"config/Settings.plist"_s)));
    CurUserInfo::instance().setStrSid(u"secret-session-7"_s);
    testsupport::LogRecorder log;
    const auto result = inBackground([] { return manager().getSignInTodayStutas(QVariant()); });
    EXPECT_EQ(result->dwRetCode(), 0);
    EXPECT_FALSE(result->hintMessage().isEmpty());
    EXPECT_FALSE(result->extendObject().isValid());
    EXPECT_EQ(count(u"/ajax/sign/gettodaystatus"_s), 0) << "nothing reached the server";
    EXPECT_TRUE(log.contains(u"ajax/sign/gettodaystatus"_s));
    EXPECT_TRUE(log.contains(u"***"_s));
    EXPECT_FALSE(log.contains(u"secret-session-7"_s));
}

TEST_F(ExperienceBackendTest, TheCalendarLoadsMonthsIntoTheHistoryAndHandsOverNoneOnAFailure)
{
    signInZhangLei();
    LoadedMonths delegate;
    const QDate today = HqCalendarLogic::dateForToday();
    const auto logic = std::make_shared<HqCalendarLogic>(&delegate, today);
    logic->selectPreviousMonth();
    ASSERT_TRUE(testsupport::waitUntil([&] { return delegate.indexes.size() == 1; }, testsupport::kBackendPatience));
    const QDate lastMonth = today.addMonths(-1);
    QStringList expected = HqCalendarLogic::emptySignInIndex();
    for (int day = 1; day <= lastMonth.daysInMonth(); ++day)
        expected[day] = day == 10 || day == 20 ? u"0"_s : u"1"_s;
    EXPECT_EQ(delegate.directions.first(), -1);
    EXPECT_EQ(delegate.indexes.first(), expected);
    HqSiginInHistoryCache history(kZhangLei);
    EXPECT_EQ(history.getCacheForKey(lastMonth.toString(u"yyyy-MM"_s)), expected);

    logic->selectNextMonth();
    ASSERT_TRUE(testsupport::waitUntil([&] { return delegate.indexes.size() == 2; }, testsupport::kBackendPatience));
    EXPECT_EQ(delegate.indexes[1][today.day()], u"0"_s) << "not signed in today yet";
    EXPECT_TRUE(history.getCacheForKey(today.toString(u"yyyy-MM"_s)));

    control(u"/control/script"_s, {{u"path"_s, u"/ajax/sign/getsignlist"_s}, {u"status"_s, 500},
                                   {u"body"_s, QJsonObject{{u"msg"_s, u"down"_s}}}, {u"times"_s, 1}});
    logic->selectPreviousMonth();
    ASSERT_TRUE(testsupport::waitUntil([&] { return delegate.indexes.size() == 3; }, testsupport::kBackendPatience));
    EXPECT_EQ(delegate.directions, (QList<int>{-1, 1, -1}));
    EXPECT_EQ(delegate.indexes[2], HqCalendarLogic::emptySignInIndex()) << "the failed month has no marks";
    EXPECT_EQ(history.getCacheForKey(lastMonth.toString(u"yyyy-MM"_s)), expected) << "what was stored stays";
    EXPECT_EQ(logic->maskViewLoad(), nullptr);
}
