// The settings screens of one application, driven offscreen like a finger: the general screen's
// one clear row, clearing only that application's messages and saying what the store did, no
// clear without a record, the separate application's installed mark, its download offer, the
// introduction's growth and the install check ending with the screen.
#include "AppScreenEnvironment.h"

#include "app_center/ApplicationCenterInteface.h"
#include "app_center/controller/AppSettingViewController.h"
#include "app_center/controller/SeparateAppSetViewController.h"

#include "message/db/MsgDao.h"
#include "message/ChatMsg.h"
#include "message/db/UserTableAccess.h"

#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/SettingCell.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "platform/Bundle.h"
#include "platform/UrlOpener.h"
#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikittest/UIKitTestSupport.h"

#include <QPointer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

QString text(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

QStringList toasts()
{
    QStringList texts;
    for (UIWindow* shown : UIApplication::sharedApplication()->windows())
        for (const NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(shown))
            texts << toast->text();
    return texts;
}

AppInfoPtr record(quint32 appId, const QString& code, const QString& name, const QString& packetName = {})
{
    auto app = std::make_shared<AppInfo>();
    app->dwAppId = appId;
    app->code = code;
    app->name = name;
    app->packetName = packetName;
    return app;
}

class AppSettingsScreenTest : public AppScreenEnvironment {
protected:

    static void store(quint32 appId, const QString& appCode, int count)
    {
        static quint32 clock = 1'700'000'000;
        for (int i = 0; i < count; ++i) {
            auto message = std::make_shared<ChatMsg>();
            message->type = 100;
            message->appId = appId;
            message->appCode = appCode;
            message->text = u"通知"_s;
            message->setTime(++clock);
            ASSERT_TRUE(MsgDao::instance().addChatMsg(message));
        }
    }
    static int stored(quint32 appId, const QString& appCode)
    {
        return int(MsgDao::instance().getLastAppMsgs(appId, appCode, 100).size());
    }

    AppSettingViewController* openGeneral(const AppInfoPtr& app)
    {
        const auto center = std::make_shared<ApplicationCenterInteface>();
        auto* screen = dynamic_cast<AppSettingViewController*>(center->createAppSettingControllerWithAppInfo(app));
        EXPECT_TRUE(screen);
        navigation = stage->show(screen);
        return screen;
    }
    SeparateAppSetViewController* openSeparate(const AppInfoPtr& app)
    {
        auto* screen = ZqBaseViewController::create<SeparateAppSetViewController>();
        screen->setAppInfo(app);
        navigation = stage->show(screen);
        return screen;
    }
    // Taps the general screen's row as a finger would.
    void tapRow(AppSettingViewController* screen, int row)
    {
        UITableViewCell* cell = screen->settingTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
        ASSERT_TRUE(cell);
        uikittest::tapView(cell);
    }
    void closeScreen()
    {
        stage->window->setRootViewController(nullptr);
        stage->advance(3s); // toasts and alerts go
    }
};

TEST_F(AppSettingsScreenTest, TheGeneralScreenListsOnlyTheClearRowAndNoneWithoutARecord)
{
    struct Case {
        const char* what;
        AppInfoPtr app;
        QString title;
        int rows;
    };
    const Case cases[] = {
        {"a web application", record(45, u"4514"_s, u"校园通知"_s), u"校园通知"_s, 1},
        {"a separate application", record(34, u"3401"_s, u"校车"_s, u"pkg=tovanebus&func=main"_s), u"校车"_s, 1},
        {"no record", nullptr, text("AppMsgViewController_lb_Title_UnknowApp"), 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        AppSettingViewController* screen = openGeneral(row.app);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->navigationHeader()->centerTitleLabel()->text(), row.title);
        UITableView* table = screen->settingTableView();
        EXPECT_EQ(table->style(), UITableViewStyle::Grouped);
        EXPECT_EQ(table->frame().top(), gNavigationHeaderHeight);
        EXPECT_EQ(table->numberOfSections(), 1);
        ASSERT_EQ(table->numberOfRowsInSection(0), row.rows);
        if (row.rows == 0) {
            closeScreen();
            continue;
        }
        auto* clear = dynamic_cast<SettingCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
        ASSERT_TRUE(clear);
        EXPECT_EQ(clear->tag(), AppSettingViewController::kClearRowTag);
        EXPECT_EQ(clear->lbCellTitle()->text(), u"清空消息记录"_s);
        EXPECT_EQ(clear->cellStyle(), SettingCellStyleImageAndTitle);
        EXPECT_EQ(clear->cellAccessoryType(), SettingCellAccessoryNone);
        EXPECT_TRUE(clear->lbCellRight()->text().isEmpty());
        EXPECT_EQ(clear->ivCellImage()->image().size(), QSizeF(20, 20));
        EXPECT_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).height(), 44);
        if (row.app->code == u"4514"_s) {
            stage->advance(300ms);
            uikittest::saveGalleryImage(u"app_center_settings.png"_s);
        }
        closeScreen();
    }
}

TEST_F(AppSettingsScreenTest, ClearingDeletesOnlyThatApplicationsMessagesAndSaysWhatTheStoreDid)
{
    struct Case {
        const char* what;
        bool separateScreen;
        bool confirm;
        bool storeRefuses;
        QString toast; // none when nothing is to be said
        int left;
    };
    const Case cases[] = {
        {"general screen, cleared", false, true, false, u"清空“校园通知”的消息成功"_s, 0},
        {"separate screen, cleared", true, true, false, u"清空“校园通知”的消息成功"_s, 0},
        {"cancelled", false, false, false, QString(), 2},
        {"the store refuses", false, true, true, u"清空“校园通知”的消息失败"_s, 2},
    };
    const AppInfoPtr app = record(45, u"4514"_s, u"校园通知"_s, u"pkg=tovanenotice&func=main"_s);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        MsgDao::instance().deleteAllAppMsgWithAppId(45, u"4514"_s);
        store(45, u"4514"_s, 2);
        store(45, u"4513"_s, 1); // same id, another code
        store(46, u"4514"_s, 1); // same code, another id
        if (row.storeRefuses) {
            ASSERT_TRUE(UserTableAccess(UserTableAccess::currentUserQueue())
                            .update(u"CREATE TRIGGER keep_msg BEFORE DELETE ON msg BEGIN SELECT RAISE(ABORT, 'kept'); END"_s, {}));
        }

        if (row.separateScreen) {
            SeparateAppSetViewController* screen = openSeparate(app);
            ASSERT_TRUE(screen->clearButton());
            uikittest::tapView(screen->clearButton());
        } else {
            tapRow(openGeneral(app), 0);
        }
        UIAlertView* alert = stage->waitForAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), u"清空消息记录"_s);
        EXPECT_EQ(alert->message(), u"确定清空“校园通知”的全部消息吗？"_s);
        uikittest::pressAlertButton(alert, row.confirm ? u"清空"_s : text("Common_msg_Cancel"));

        if (row.toast.isEmpty()) {
            stage->advance(1s);
            EXPECT_TRUE(toasts().isEmpty());
        } else {
            ASSERT_TRUE(stage->advanceUntil([&] { return toasts().contains(row.toast); }));
            EXPECT_EQ(toasts(), QStringList{row.toast});
        }
        EXPECT_EQ(stored(45, u"4514"_s), row.left);
        EXPECT_EQ(stored(45, u"4513"_s), 1);
        EXPECT_EQ(stored(46, u"4514"_s), 1);

        if (row.storeRefuses) {
            ASSERT_TRUE(UserTableAccess(UserTableAccess::currentUserQueue()).update(u"DROP TRIGGER keep_msg"_s, {}));
        }
        MsgDao::instance().deleteAllAppMsgWithAppId(45, u"4513"_s);
        MsgDao::instance().deleteAllAppMsgWithAppId(46, u"4514"_s);
        closeScreen();
    }
}

TEST_F(AppSettingsScreenTest, ALookedUpRecordBringsTheClearRowAndAnUnknownOneIsSaid)
{
    AppSettingViewController* screen = openGeneral(nullptr);
    ASSERT_EQ(screen->settingTableView()->numberOfRowsInSection(0), 0);
    // An application the platform lists (the stand-in backend's seeded menu).
    EXPECT_TRUE(screen->setAppInfo(21, u"2101"_s));
    ASSERT_TRUE(stage->advanceUntil([&] { return screen->appInfo() != nullptr; }));
    EXPECT_EQ(screen->appInfo()->dwAppId, 21u);
    EXPECT_EQ(screen->settingTableView()->numberOfRowsInSection(0), 1);
    EXPECT_TRUE(screen->arrRowItem().isEmpty());
    closeScreen();

    testsupport::LogRecorder log;
    screen = openGeneral(nullptr);
    EXPECT_TRUE(screen->setAppInfo(999, u"99901"_s));
    EXPECT_TRUE(stage->advanceUntil([&] { return log.contains(u"toast: "_s + text("AppSettingViewController_hub_Msg_IfAppIDRight")); }));
    EXPECT_FALSE(screen->appInfo());
    EXPECT_EQ(screen->settingTableView()->numberOfRowsInSection(0), 0);
}

TEST_F(AppSettingsScreenTest, TheSeparateScreenShowsTheInstalledMarkAndOffersAMissingProgram)
{
    struct Case {
        const char* what;
        bool installed;
        QString label;
        QColor colour;
        bool labelTapOffers;
    };
    const Case cases[] = {
        {"missing", false, u"未安装"_s, QColor(0x90, 0x90, 0x90), true},
        {"installed", true, u"已安装"_s, QColor(0x29, 0xa9, 0x57), false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        if (row.installed)
            stage->opener->install(u"tovanebus"_s);
        SeparateAppSetViewController* screen = openSeparate(record(34, u"3401"_s, u"校车"_s, u"pkg=tovanebus&func=main"_s));
        EXPECT_EQ(screen->navigationHeader()->centerTitleLabel()->text(), u"设置"_s);
        EXPECT_EQ(screen->isSetupLabel()->text(), row.label);
        EXPECT_EQ(screen->isSetupLabel()->textColor(), row.colour);
        EXPECT_EQ(screen->isSetupImgView()->frame().size(), QSizeF(23.5, 23));
        EXPECT_FALSE(screen->isSetupImgView()->image().isNull());
        EXPECT_EQ(screen->appNameImgView()->frame(), QRectF(10, 10, 300, 86));
        EXPECT_EQ(screen->appIntroImgView()->frame().top(), 106);
        stage->advance(300ms);
        uikittest::saveGalleryImage(row.installed ? u"app_center_separate_settings_installed.png"_s
                                                  : u"app_center_separate_settings.png"_s);

        uikittest::tapView(screen->isSetupLabel());
        stage->advance(1s);
        EXPECT_EQ(uikittest::shownAlerts().size(), row.labelTapOffers ? 1 : 0);
        if (row.labelTapOffers) {
            UIAlertView* offer = stage->waitForAlert();
            ASSERT_TRUE(offer);
            EXPECT_EQ(offer->message(), u"您还没有安装“校车”，是否现在下载？"_s);
            uikittest::pressAlertButton(offer, text("Common_msg_Cancel"));
            ASSERT_TRUE(stage->advanceUntil([] { return uikittest::shownAlerts().isEmpty(); }));
            // The open button offers it as well.
            uikittest::tapView(screen->openButton());
            UIAlertView* again = stage->waitForAlert();
            ASSERT_TRUE(again);
            EXPECT_EQ(again->message(), u"您还没有安装“校车”，是否现在下载？"_s);
            uikittest::pressAlertButton(again, text("Common_msg_Cancel"));
            ASSERT_TRUE(stage->advanceUntil([] { return uikittest::shownAlerts().isEmpty(); }));
        } else {
            // The open button starts the installed program (a job-number login is asked first).
            uikittest::tapView(screen->openButton());
            ASSERT_TRUE(stage->advanceUntil(
                [&] { return !stage->opener->opened().isEmpty() || !uikittest::shownAlerts().isEmpty(); }));
            if (stage->opener->opened().isEmpty()) {
                UIAlertView* ask = stage->waitForAlert();
                ASSERT_TRUE(ask);
                uikittest::pressAlertButton(ask, text("Common_msg_Confirm"));
            }
            ASSERT_TRUE(stage->advanceUntil([&] { return !stage->opener->opened().isEmpty(); }));
            EXPECT_EQ(stage->opener->opened().first().scheme(), u"tovanebus"_s);
        }
        closeScreen();
    }
}

TEST_F(AppSettingsScreenTest, TheIntroductionGrowsWithItsTextAndPushesTheClearButtonDown)
{
    SeparateAppSetViewController* screen = openSeparate(record(34, u"3401"_s, u"校车"_s, u"pkg=tovanebus&func=main"_s));
    UILabel* intro = screen->introLabel();
    const qreal needed = intro->sizeThatFits(QSizeF(intro->frame().width(), 1e6)).height();
    ASSERT_GT(needed, 15) << "the introduction takes more than one line";
    EXPECT_EQ(intro->frame().height(), needed);
    EXPECT_EQ(screen->appIntroImgView()->frame().height(), 40 + needed - 15);
    ASSERT_TRUE(screen->clearButton());
    EXPECT_EQ(screen->clearButton()->frame(), QRectF(10, screen->appIntroImgView()->frame().bottom() + 10, 300, 39));
    closeScreen();

    // Without a record nothing is offered for clearing.
    screen = openSeparate(nullptr);
    EXPECT_EQ(screen->clearButton(), nullptr);
    screen->onClearMsg();
    stage->advance(1s);
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
}

// The install manifest route, set before the sign-in reads the settings.
class SeparateAppInstallCheckTest : public AppSettingsScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(enableInstallManifest());
        AppSettingsScreenTest::SetUp();
    }
};

TEST_F(SeparateAppInstallCheckTest, TheCheckFollowsTheDownloadUntilInstalledAndEndsWithTheScreen)
{
    const AppInfoPtr bus = record(34, u"3401"_s, u"校车"_s, u"pkg=tovanebus&func=main"_s);
    bus->productCode = u"tovanebus"_s;
    SeparateAppSetViewController* screen = openSeparate(bus);
    EXPECT_TRUE(screen->downloadApp(bus, SeparateApp::NotInstalled, u"tovanebus"_s));
    ASSERT_TRUE(stage->advanceUntil([&] { return screen->isCheckingInstall(); }));
    ASSERT_EQ(stage->opener->opened().size(), 1);
    EXPECT_TRUE(platform::UrlOpener::isInstallerLink(stage->opener->opened().first()));

    stage->advance(SeparateAppSetViewController::kInstallCheckInterval);
    EXPECT_EQ(screen->appDwonLoadStatus(), SeparateApp::Downloading);
    // A download under way is said, not offered again.
    testsupport::LogRecorder log;
    uikittest::tapView(screen->openButton());
    EXPECT_TRUE(stage->advanceUntil([&] { return log.contains(u"toast: 应用正在下载中，请稍候"_s); }));
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());

    stage->opener->install(u"tovanebus"_s);
    stage->advance(SeparateAppSetViewController::kInstallCheckInterval);
    EXPECT_EQ(screen->appDwonLoadStatus(), SeparateApp::Installed);
    EXPECT_FALSE(screen->isCheckingInstall());
    EXPECT_TRUE(stage->advanceUntil([&] { return log.contains(u"toast: “校车”已安装完成"_s); }));
    EXPECT_EQ(screen->isSetupLabel()->text(), u"已安装"_s);
    EXPECT_EQ(screen->isSetupLabel()->textColor(), QColor(0x29, 0xa9, 0x57));

    // A check under way ends with the screen.
    EXPECT_TRUE(screen->downloadApp(bus, SeparateApp::NotInstalled, u"tovanebus.other"_s));
    ASSERT_TRUE(stage->advanceUntil([&] { return screen->isCheckingInstall(); }));
    QPointer<SeparateAppSetViewController> released(screen);
    stage->window->setRootViewController(nullptr);
    ASSERT_TRUE(stage->advanceUntil([&] { return released.isNull(); }));
    const int checks = stage->opener->checks();
    stage->advance(3 * SeparateAppSetViewController::kInstallCheckInterval);
    EXPECT_EQ(stage->opener->checks(), checks);
}

} // namespace
