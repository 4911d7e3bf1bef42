// The birthday module's face in the registry: its words and window from the date helper, the
// face's own answers when the module is not registered, the chat title's birthday icon
// through the judge the module installs, shown inside the window and hidden outside, and the
// conversation list's birthday link asking the face for the day's reminders 10 s after it is made.
#include "secondary/birthday_wishes/BirthdayWishesInterfaceInstance.h"

#include "chat/controller/RecentBirthdayDecorator.h"

#include "chat/controller/MessageViewController.h"
#include "platform/Bundle.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "uikit/UIImageView.h"
#include "uikit/UIWindow.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class BirthdayInterfaceTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        qputenv("TZ", "Asia/Shanghai");
        tzset();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIKitTest::SetUp();
        clock->setWallTime(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    }
    void TearDown() override
    {
        MessageViewController::setBirthdayRangeJudge({});
        UIKitTest::TearDown();
        platform::Bundle::setMainResourcePath({});
    }
};

// A face that counts the reminder runs asked of it.
class CountingFace : public BirthdayWishesInterface {
public:
    void getBirthdayRemindList() override { ++runs; }
    int runs = 0;
};

} // namespace

TEST_F(BirthdayInterfaceTest, TheListsBirthdayLinkStartsOneRun10SecondsAfterItIsMade)
{
    auto face = std::make_shared<CountingFace>();
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kBirthdayWishesInterface, [face] { return face; });
    auto link = RecentDecorator::make<RecentBirthdayDecorator>(nullptr, nullptr);
    clock->advance(std::chrono::milliseconds(9999));
    QCoreApplication::processEvents();
    EXPECT_EQ(face->runs, 0);
    clock->advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(testsupport::waitUntil([&] { return face->runs == 1; }));
    clock->advance(std::chrono::seconds(60));
    QCoreApplication::processEvents();
    EXPECT_EQ(face->runs, 1) << "once per list built";
}

TEST_F(BirthdayInterfaceTest, TheRegisteredFaceAnswersTheHelpersWordsAndWindow)
{
    BirthdayWishesInterfaceInstance::registerInterface(InterfaceFactory::factory());
    const auto face = BirthdayWishesInterface::birthdayWishesInterface();
    ASSERT_TRUE(face);
    const struct {
        QString birthday;
        QString word;
    } cases[] = {
        {u"03-08"_s, u"前天"_s}, {u"1999-03-10"_s, u"今天"_s}, {u"3-12"_s, u"后天"_s},
        {u"03-13"_s, QString()}, {u"0000-00-00"_s, QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(face->birthdayString(c.birthday), c.word) << c.birthday.toStdString();
        EXPECT_EQ(face->isBirthdayRange5(c.birthday), !c.word.isEmpty()) << c.birthday.toStdString();
    }
}

TEST_F(BirthdayInterfaceTest, WithoutTheModuleTheFaceHasNoWords)
{
    BirthdayWishesInterface::registerInterface(InterfaceFactory::factory());
    const auto face = BirthdayWishesInterface::birthdayWishesInterface();
    ASSERT_TRUE(face);
    EXPECT_EQ(face->birthdayString(u"03-10"_s), QString());
    EXPECT_FALSE(face->isBirthdayRange5(u"03-10"_s));
}

TEST_F(BirthdayInterfaceTest, TheChatTitleShowsTheBirthdayIconInsideTheWindowOnly)
{
    BirthdayWishesInterfaceInstance::registerInterface(InterfaceFactory::factory());
    BirthdayWishesInterfaceInstance::installBirthdayRangeJudge();
    auto* chat = ZqBaseViewController::create<MessageViewController>();
    window->setRootViewController(chat);
    ASSERT_TRUE(chat->iconBirthday());
    const struct {
        QString birthday;
        bool shown;
    } cases[] = {
        {u"03-08"_s, true}, {u"3-12"_s, true}, {u"1990-03-10"_s, true},
        {u"03-07"_s, false}, {u"03-13"_s, false}, {u""_s, false},
    };
    for (const auto& c : cases) {
        chat->setTitleUserBirthday(c.birthday);
        EXPECT_EQ(!chat->iconBirthday()->isHidden(), c.shown) << c.birthday.toStdString();
    }
    window->setRootViewController(nullptr);
}
