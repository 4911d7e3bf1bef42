// The freshman welcome's entry against the stand-in backend (this intake joined on 2025-09-01):
// the entry screen from the stored profile's join date and the server's tutor flag (the stored
// one offline); no screen without a profile; and the two next-screen operations for the server's answers and its failures.
#include "WelcomeScreenTest.h"

#include "find_friend/WelcomeNewStudentInterface.h"
#include "find_friend/junior_and_senior/controller/FindMySeniorViewController.h"
#include "find_friend/junior_and_senior/controller/MyJuniorBrotherAndSisterViewController.h"
#include "find_friend/junior_and_senior/controller/MySeniorBrothersAndSistersCompleteViewController.h"
#include "find_friend/junior_and_senior/controller/SeniorSignUpViewController.h"
#include "find_friend/junior_and_senior/db/JuniorAndSeniorDao.h"
#include "find_friend/junior_and_senior/service/WelcomeNewCategoryService.h"

#include "user/db/UserDao.h"

#include "uikittest/UIKitTestSupport.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace welcome_entry_screens_test {

// Join dates in seconds: 2025-09-04 (this intake) and 2021-09-01 (a senior).
const QString kThisIntake = u"1756944000"_s;
const QString kEarlierIntake = u"1630425600"_s;
// 周子轩, coached by two tutors; 杨志强, a senior who is no tutor.
constexpr quint64 kCoachedJunior = 100032;
constexpr quint64 kNoTutor = 100026;

enum class Screen { None, FindSeniors, MySeniors, MyJuniors, SignUp };

Screen kindOf(UIViewController* screen)
{
    if (!screen)
        return Screen::None;
    if (dynamic_cast<FindMySeniorViewController*>(screen))
        return Screen::FindSeniors;
    if (dynamic_cast<MySeniorBrothersAndSistersCompleteViewController*>(screen))
        return Screen::MySeniors;
    if (dynamic_cast<SeniorSignUpViewController*>(screen))
        return Screen::SignUp;
    return dynamic_cast<MyJuniorBrotherAndSisterViewController*>(screen) ? Screen::MyJuniors : Screen::None;
}

class WelcomeEntryScreensTest : public WelcomeScreenTest {
protected:
    // Runs the operation and waits for the screen it hands over; fails when none comes.
    Screen handedOver(const std::function<void(std::function<void(UIViewController*)>)>& operation)
    {
        auto received = std::make_shared<std::optional<std::unique_ptr<UIViewController>>>();
        operation([received](UIViewController* screen) { received->emplace(screen); });
        EXPECT_TRUE(waitFor([&] { return received->has_value(); }));
        return received->has_value() ? kindOf((*received)->get()) : Screen::None;
    }
    Screen entryScreen()
    {
        return handedOver([](auto block) {
            WelcomeNewStudentInterface().createWelcomeNewJumpViewControllerWithCompleteBlock(std::move(block));
        });
    }
    static void storeProfile(quint64 uid, const QString& joinDate)
    {
        DetailUserInfo info;
        info.qwUid = uid;
        info.strUserName = u"林小雨"_s;
        info.dwType = 2;
        info.strJoinDate = joinDate;
        ASSERT_TRUE(UserDao::instance().saveUserInfo(info));
    }
};

// This year's junior enters at the seniors whatever the flags; anyone else as the server says
// (the flag it gives is stored), and on the stored flag when the server cannot answer.
TEST_F(WelcomeEntryScreensTest, TheEntryFollowsTheIntakeThenTheServersTutorFlag)
{
    struct Case {
        const char* name;
        quint64 uid;
        QString number;
        QString joinDate;
        bool storedTutor;
        bool serverFails;
        Screen expected;
        bool storedAfter;
    };
    const Case cases[] = {
        {"a junior", kJunior, u"2025110101"_s, kThisIntake, false, false, Screen::FindSeniors, false},
        {"a junior stored as a tutor", kJunior, u"2025110101"_s, kThisIntake, true, false, Screen::FindSeniors, true},
        {"no tutor on the server", kJunior, u"2025110101"_s, kEarlierIntake, true, false, Screen::SignUp, false},
        {"a tutor on the server", kTutor, u"2021110101"_s, kEarlierIntake, false, false, Screen::MyJuniors, true},
        {"offline, stored a tutor", kJunior, u"2025110101"_s, kEarlierIntake, true, true, Screen::MyJuniors, true},
        {"offline, stored none", kJunior, u"2025110101"_s, kEarlierIntake, false, true, Screen::SignUp, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        becomeStudent(c.uid, c.number);
        storeProfile(c.uid, c.joinDate);
        ASSERT_TRUE(WelcomeNewCategoryService::storeTutorSeniorStatusWithCurrentUid(c.uid, c.storedTutor));
        if (c.serverFails)
            script(u"/pwlqs/older/judgeOlder/"_s, 500, QJsonObject{{u"msg"_s, u"服务器忙"_s}}, true);
        const int asked = count(u"/pwlqs/older/judgeOlder/%1"_s.arg(c.uid));
        EXPECT_EQ(entryScreen(), c.expected);
        EXPECT_EQ(count(u"/pwlqs/older/judgeOlder/%1"_s.arg(c.uid)) - asked, c.joinDate == kThisIntake ? 0 : 1);
        ASSERT_TRUE(countedWorkDone());
        EXPECT_EQ(JuniorAndSeniorDao::instance().getMyTutorSeniorStatusWithCurrentUid(c.uid), c.storedAfter);
    }
}

// A sign-up made without a role row stored on this device is kept: the row is written.
TEST_F(WelcomeEntryScreensTest, TheTutorFlagIsStoredAlsoWithoutARoleRow)
{
    ASSERT_FALSE(JuniorAndSeniorDao::instance().isMyStudentRoleInfoRecordExiist(kJunior));
    ASSERT_TRUE(WelcomeNewCategoryService::storeTutorSeniorStatusWithCurrentUid(kJunior, true));
    EXPECT_TRUE(WelcomeNewCategoryService::getSeniorIsTutorSeniorStatusFromLocalWithCurrentUid(kJunior));
    EXPECT_FALSE(WelcomeNewCategoryService::getIsNewStudentInfoFromLocalWithCurrentUid(kJunior)) << "a senior's row";
    ASSERT_TRUE(WelcomeNewCategoryService::storeTutorSeniorStatusWithCurrentUid(kJunior, false));
    EXPECT_FALSE(WelcomeNewCategoryService::getSeniorIsTutorSeniorStatusFromLocalWithCurrentUid(kJunior));
}

TEST_F(WelcomeEntryScreensTest, AJuniorsEntryShowsTheSeniorsToApplyTo)
{
    storeProfile(kJunior, kThisIntake);
    UIViewController* entry = nullptr;
    WelcomeNewStudentInterface().createWelcomeNewJumpViewControllerWithCompleteBlock([&](UIViewController* screen) { entry = screen; });
    ASSERT_TRUE(waitFor([&] { return entry != nullptr; }));
    auto* seniors = dynamic_cast<FindMySeniorViewController*>(entry);
    ASSERT_TRUE(seniors);
    push(seniors);
    ASSERT_TRUE(settlesWith(seniors, 10));
    EXPECT_TRUE(headerShows(seniors, u"发现学长学姐"_s));
    advance(1s);
    uikittest::saveGalleryImage(u"find_friend_entry_junior.png"_s);
}

TEST_F(WelcomeEntryScreensTest, WithoutAStoredProfileNoScreenIsHandedOver)
{
    ASSERT_FALSE(UserDao::instance().getUserInfoWithUid(kJunior));
    bool called = false;
    WelcomeNewStudentInterface().createWelcomeNewJumpViewControllerWithCompleteBlock(
        [&](UIViewController* screen) {
            called = true;
            delete screen;
        });
    ASSERT_TRUE(countedWorkDone());
    advance(500ms);
    EXPECT_FALSE(called);
}

TEST_F(WelcomeEntryScreensTest, AJuniorGoesOnToTheirSeniorsOnlyWhenTheyHaveAny)
{
    const auto next = [this] { return handedOver(&WelcomeNewCategoryService::getJuniorJumpToNextViewControllerClassWithCompleteBlock); };
    EXPECT_EQ(next(), Screen::FindSeniors);
    script(u"/pwlqs/newer/viewCoachedOlders/"_s, 500, QJsonObject{{u"msg"_s, u"服务器忙"_s}}, true);
    EXPECT_EQ(next(), Screen::FindSeniors);
    becomeStudent(kCoachedJunior, u"2025110102"_s);
    EXPECT_EQ(next(), Screen::MySeniors);
}

TEST_F(WelcomeEntryScreensTest, ASeniorGoesOnToTheJuniorsOnlyAsATutor)
{
    const auto next = [this] { return handedOver(&WelcomeNewCategoryService::getSeniorJumpToNextViewControllerClassWithCompleteBlock); };
    becomeStudent(kTutor, u"2021110101"_s);
    EXPECT_EQ(next(), Screen::MyJuniors);
    script(u"/pwlqs/older/judgeOlder/"_s, 500, QJsonObject{{u"msg"_s, u"服务器忙"_s}}, true);
    EXPECT_EQ(next(), Screen::SignUp);
    becomeStudent(kNoTutor, u"2023130106"_s);
    EXPECT_EQ(next(), Screen::SignUp);
}

} // namespace welcome_entry_screens_test
