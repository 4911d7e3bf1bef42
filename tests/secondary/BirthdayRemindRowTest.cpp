// The conversation list as the chat tab builds it, against the stand-in backend on the seeded
// birthday day: 10 s after the list is made its birthday link starts the day's reminders, and the
// birthday row shows the summary of the backend's list, unread. A gallery picture of the row.
#include "BirthdayRemindStage.h"

#include "app_center/ApplicationCenterInteface.h"
#include "app_center/msgcell/AppRecentHandler.h"
#include "chat/ChatScreens.h"
#include "chat/controller/RecentViewController.h"
#include "message/db/MsgDao.h"
#include "shell/core/InterfaceFactory.h"

#include "testsupport/Wait.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The application centre as the list's rows see it: the birthday application's name.
class BirthdayCentre : public ApplicationCenterInteface {
public:
    QString getAppName(std::uint32_t appId, const QString& code) override
    {
        return appId == 11 && code == u"1111"_s ? u"生日提醒"_s : QString();
    }
    QString getAppIconURL(std::uint32_t, const QString&) override { return QString(); }
};

class BirthdayRemindRowTest : public BirthdayRemindStage {
protected:
    void SetUp() override
    {
        BirthdayRemindStage::SetUp();
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kApplicationCenterInteface,
                                                    [] { return std::make_shared<BirthdayCentre>(); });
        AppRecentHandler::install();
    }
    void TearDown() override
    {
        BirthdayRemindStage::TearDown();
        ChatScreens::setAppRecentHandlerMaker({});
    }

    RecentInfoPtr birthdayRow() const
    {
        for (const RecentInfoPtr& row : list->recentMessages()) {
            if (row->dwType == RecentInfo::AppRow && row->dwAppId == 11 && row->sAppCode == u"1111"_s)
                return row;
        }
        return nullptr;
    }

    RecentViewController* list = nullptr;
};

} // namespace

TEST_F(BirthdayRemindRowTest, TenSecondsAfterTheListIsBuiltItsBirthdayRowShowsTheSummaryUnread)
{
    list = ChatScreens::makeRecentViewController();
    window->setRootViewController(new UINavigationController(list));
    clock->advance(std::chrono::milliseconds(9900));
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(count(kRemindListPath), 0) << "not before 10 s";

    ASSERT_TRUE(testsupport::waitAdvancing([this](std::chrono::milliseconds step) { clock->advance(step); },
                                           [this] { return birthdayRow() != nullptr; }));
    ASSERT_TRUE(settleRuns());
    EXPECT_EQ(count(kRemindListPath), 1);
    ASSERT_EQ(announced.size(), 1);
    const RecentInfoPtr row = birthdayRow();
    EXPECT_EQ(row->strDetail, announced.first()->decodeText);
    EXPECT_TRUE(row->strDetail.endsWith(u"生日"_s));
    EXPECT_TRUE(row->strDetail.contains(u"王刚"_s)) << row->strDetail.toStdString();
    EXPECT_EQ(row->uNofityNum, 1u) << "the summary has no sender: unread";
    EXPECT_FALSE(MsgDao::instance().getLastAppMsgs(11, u"1111"_s, 10).isEmpty()) << "the reminders are stored";
    testsupport::spinFor(std::chrono::milliseconds(100));
    uikittest::saveGalleryImage(u"birthday_remind_conversation_row.png"_s);
}
