// The application list against the stand-in backend, driven offscreen like a finger: the
// stored list at once, then the platform's with its unread counts; the loading and empty
// states; one load for two quick refreshes; the install check on the virtual clock.
#include "AppScreenEnvironment.h"

#include "app_center/ApplicationCenterInteface.h"
#include "app_center/controller/AppListViewController.h"
#include "app_center/db/AppDao.h"
#include "app_center/model/AppSection.h"
#include "app_center/model/CurLocalAppList.h"
#include "app_center/model/AppTypeInfo.h"
#include "app_center/view/NineBoxCell.h"

#include "shell/browser/ZqWebViewController.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"
#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "platform/Bundle.h"
#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/BackendControl.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikittest/UIKitTestSupport.h"

#include <QImage>
#include <QPointer>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

class AppListScreenTest : public AppScreenEnvironment {
protected:

    void script(const QString& path, int status, const QJsonValue& body, int times = 1, int stallMs = 0)
    {
        testsupport::BackendControl(server->controlUrl())
            .post(u"/control/script"_s,
                  {{u"path"_s, path}, {u"status"_s, status}, {u"body"_s, body}, {u"times"_s, times}, {u"stallMs"_s, stallMs}});
    }
    int count(const QString& path) { return testsupport::BackendControl(server->controlUrl()).count(path); }
    // The menu types answer late (as the platform has them), so a stored copy shows first.
    void answerTypeMenuLate()
    {
        script(u"/app/typemenu"_s, 200,
               QJsonArray{QJsonObject{{u"typename"_s, u"教学教务"_s}, {u"typecode"_s, u"1"_s}},
                          QJsonObject{{u"typename"_s, u"校园生活"_s}, {u"typecode"_s, u"2"_s}},
                          QJsonObject{{u"typename"_s, u"办公服务"_s}, {u"typecode"_s, u"3"_s}}},
               1, 2000);
    }

    void open()
    {
        const auto center = std::make_shared<ApplicationCenterInteface>();
        screen = dynamic_cast<AppListViewController*>(center->createAppListController());
        ASSERT_TRUE(screen);
        navigation = stage->show(screen);
    }
    QStringList titles() const
    {
        QStringList names;
        for (const auto& section : screen->appInfoArray())
            names.append(section->appTypeName);
        return names;
    }
    bool settlesWith(const QStringList& expected)
    {
        return stage->advanceUntil([&] { return titles() == expected && !screen->isUpdateUI(); });
    }
    NineBoxCell* row(int section)
    {
        return dynamic_cast<NineBoxCell*>(screen->appTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, section)));
    }
    // "<code>=<badge text>" of every tile showing a badge, in the list's order.
    QStringList shownBadges()
    {
        QStringList badges;
        for (int section = 0; section < screen->appTableView()->numberOfSections(); ++section)
            if (NineBoxCell* cell = row(section))
                for (AppUnit* tile : cell->appUnitArray())
                    if (!tile->notifyBadgeView()->isHidden())
                        badges.append(tile->appInfo()->code + u'=' + tile->notifyBadgeView()->badgeText());
        return badges;
    }

    AppListViewController* screen = nullptr; // owned by the navigation controller
};

// The platform's three menu types, then the program's own applications among the others.
const QStringList kPlatformSections{u"教学教务"_s, u"校园生活"_s, u"办公服务"_s, u"其它应用"_s};

TEST_F(AppListScreenTest, TheStoredListShowsFirstThenThePlatformsWithItsCounts)
{
    auto stored = std::make_shared<AppInfo>();
    stored->dwAppId = 9;
    stored->code = u"901"_s;
    stored->name = u"旧应用"_s;
    stored->menuType = u"1"_s;
    stored->url = u"https://old.example/"_s;
    auto type = std::make_shared<AppTypeInfo>();
    type->typecode = u"1"_s;
    type->typeName = u"上次的分类"_s;
    ASSERT_TRUE(AppDao::instance().replaceAllAppInfoAndType({stored}, {type}));
    answerTypeMenuLate();
    script(u"/app/msgcount"_s, 200, QJsonObject{{u"2101"_s, 7}, {u"3101"_s, 42}, {u"4101"_s, 150}}, 20);
    open();
    ASSERT_TRUE(stage->advanceUntil([&] { return titles() == QStringList{u"上次的分类"_s, u"其它应用"_s}; }));
    EXPECT_TRUE(screen->emptyView()->isHidden());

    ASSERT_TRUE(settlesWith(kPlatformSections));
    EXPECT_EQ(screen->appTableView()->numberOfSections(), 4);
    NineBoxCell* teaching = row(0);
    ASSERT_TRUE(teaching);
    ASSERT_EQ(teaching->appUnitArray().size(), 5);
    EXPECT_EQ(screen->appTableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).height(), 172);
    EXPECT_EQ(teaching->appUnitArray().at(4)->frame().topLeft(), QPointF(14, 88));
    EXPECT_EQ(shownBadges(), (QStringList{u"2101=7"_s, u"3101=42"_s, u"4101=99+"_s}));
    stage->advance(300ms);
    const QImage shot = uikittest::saveGalleryImage(u"app_center_list.png"_s);

    // The refresh icon stands out from the light header as the header's other icons do.
    UIButton* refresh = screen->navigationHeader()->rightButton();
    ASSERT_TRUE(refresh);
    const QRectF area = refresh->convertRectToView(refresh->bounds(), nullptr);
    int darkest = 255;
    for (qreal y = area.top(); y < area.bottom(); y += 0.5)
        for (qreal x = area.left(); x < area.right(); x += 0.5)
            darkest = std::min(darkest, uikittest::pixelAt(shot, QPointF(x, y)).lightness());
    EXPECT_LT(darkest, 160);
}

TEST_F(AppListScreenTest, AnEmptyStoreLoadsUntilThePlatformAnswersThenSaysThereIsNothing)
{
    // Without applications of the program's own, which every list shows at once.
    CurLocalAppList::instance().setArrApp({});
    script(u"/app/unitmenu"_s, 500, QJsonObject{{u"msg"_s, u"down"_s}}, 1, 3000);
    open();
    stage->advance(200ms);
    EXPECT_FALSE(screen->emptyView()->isHidden());
    EXPECT_TRUE(screen->loadingImageView()->isAnimating());
    EXPECT_EQ(screen->emptyLabel()->text(), u"正在加载应用…"_s);
    uikittest::saveGalleryImage(u"app_center_loading.png"_s);

    ASSERT_TRUE(stage->advanceUntil([&] { return screen->emptyLabel()->text() == u"暂无应用"_s; }));
    EXPECT_FALSE(screen->emptyView()->isHidden());
    EXPECT_FALSE(screen->loadingImageView()->isAnimating());
    EXPECT_TRUE(screen->loadingImageView()->isHidden());
    EXPECT_EQ(screen->appTableView()->numberOfSections(), 0);
    uikittest::saveGalleryImage(u"app_center_empty.png"_s);
}

TEST_F(AppListScreenTest, TwoQuickRefreshesLoadOnce)
{
    open();
    ASSERT_TRUE(settlesWith(kPlatformSections));
    ASSERT_EQ(count(u"/app/unitmenu"_s), 1);

    UIButton* refresh = screen->navigationHeader()->rightButton();
    uikittest::tapView(refresh);
    EXPECT_TRUE(screen->isUpdateUI());
    uikittest::tapView(refresh);
    ASSERT_TRUE(settlesWith(kPlatformSections));
    EXPECT_EQ(count(u"/app/unitmenu"_s), 2);

    // Without network the refresh only says so.
    stage->reachability->setStatus(platform::NetworkStatus::NotReachable);
    testsupport::LogRecorder log;
    uikittest::tapView(refresh);
    EXPECT_TRUE(stage->advanceUntil([&] { return log.contains(u"toast: 网络连接失败，请检查网络设置"_s); }));
    EXPECT_FALSE(screen->isUpdateUI());
    EXPECT_EQ(count(u"/app/unitmenu"_s), 2);
}

// The install manifest route, set before the sign-in reads the settings.
class AppListInstallCheckTest : public AppListScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(enableInstallManifest());
        AppListScreenTest::SetUp();
    }
};

TEST_F(AppListInstallCheckTest, RunsEveryThreeSecondsUntilTheProgramIsThereAndEndsWithTheScreen)
{
    open();
    ASSERT_TRUE(settlesWith(kPlatformSections));
    auto bus = std::make_shared<AppInfo>();
    bus->dwAppId = 34;
    bus->code = u"3401"_s;
    bus->name = u"校车"_s;
    bus->productCode = u"tovanebus"_s;
    EXPECT_TRUE(screen->downloadApp(bus, 0, u"tovanebus"_s));
    ASSERT_TRUE(stage->advanceUntil([&] { return screen->isCheckingInstall(); }));
    ASSERT_EQ(stage->opener->opened().size(), 1);
    EXPECT_TRUE(platform::UrlOpener::isInstallerLink(stage->opener->opened().first()));

    for (int tick = 0; tick < 2; ++tick) {
        stage->advance(AppListViewController::kInstallCheckInterval);
        EXPECT_EQ(screen->appDwonLoadStatus(), SeparateApp::Downloading) << tick;
        EXPECT_TRUE(screen->isCheckingInstall());
    }
    testsupport::LogRecorder log;
    stage->opener->install(u"tovanebus"_s);
    stage->advance(AppListViewController::kInstallCheckInterval);
    EXPECT_EQ(screen->appDwonLoadStatus(), SeparateApp::Installed);
    EXPECT_FALSE(screen->isCheckingInstall());
    EXPECT_TRUE(stage->advanceUntil([&] { return log.contains(u"toast: “校车”已安装完成"_s); }));

    // A check under way ends with the screen.
    EXPECT_TRUE(screen->downloadApp(bus, 0, u"tovanebus.other"_s));
    ASSERT_TRUE(stage->advanceUntil([&] { return screen->isCheckingInstall(); }));
    QPointer<AppListViewController> released(screen);
    stage->window->setRootViewController(nullptr);
    ASSERT_TRUE(stage->advanceUntil([&] { return released.isNull(); }));
    const int checks = stage->opener->checks();
    stage->advance(3 * AppListViewController::kInstallCheckInterval);
    EXPECT_EQ(stage->opener->checks(), checks);
}

} // namespace

namespace {

// The application centre as a user meets it: a second visit shows the stored sections at once
// while the platform is slow, then the platform's, with badges counting the application
// messages the backend keeps unacknowledged; a web application opens in the browser with the
// live session filled in; a missing separate program is offered and its store page handed to
// the desktop.
class AppCenterEndToEndTest : public AppListScreenTest {
protected:
    // Application messages to the signed-in teacher, kept by the IM server until acknowledged.
    void postMessages(quint32 appid, const QString& code, int count)
    {
        const QJsonObject sent = testsupport::BackendControl(server->controlUrl())
                                     .post(u"/control/appmsg"_s, {{u"uid"_s, qint64(testsupport::kSeedTeacherUid)},
                                                                  {u"appid"_s, qint64(appid)},
                                                                  {u"code"_s, code},
                                                                  {u"msgbody"_s, u"新的通知"_s},
                                                                  {u"count"_s, count}});
        EXPECT_EQ(sent.value(u"sent"_s).toInt(), count);
    }
    AppUnit* tileOf(const QString& code)
    {
        for (int section = 0; section < screen->appTableView()->numberOfSections(); ++section)
            if (NineBoxCell* cell = row(section))
                for (AppUnit* tile : cell->appUnitArray())
                    if (tile->appInfo()->code == code)
                        return tile;
        return nullptr;
    }
};

TEST_F(AppCenterEndToEndTest, TheCentreShowsItsSectionsAndOpensEachKind)
{
    postMessages(21, u"2101"_s, 3);
    postMessages(42, u"4201"_s, 1);
    open();
    ASSERT_TRUE(settlesWith(kPlatformSections));
    stage->window->setRootViewController(nullptr);
    stage->advance(100ms);

    answerTypeMenuLate();
    open();
    ASSERT_TRUE(stage->advanceUntil([&] { return titles() == kPlatformSections; })) << "the stored copy";
    EXPECT_TRUE(screen->emptyView()->isHidden());
    const auto stored = screen->appInfoArray().first();
    ASSERT_TRUE(stage->advanceUntil([&] { return screen->appInfoArray().first() != stored; })) << "then the platform's";
    EXPECT_EQ(titles(), kPlatformSections);
    EXPECT_EQ(count(u"/app/typemenu"_s), 2);
    EXPECT_EQ(shownBadges(), (QStringList{u"2101=3"_s, u"4201=1"_s}));

    AppUnit* library = tileOf(u"2501"_s);
    ASSERT_TRUE(library);
    uikittest::tapView(library->openAppButton());
    ASSERT_TRUE(stage->advanceUntil([&] { return navigation->viewControllers().size() == 2; }));
    auto* browser = dynamic_cast<ZqWebViewController*>(navigation->topViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->url().path(), u"/webapp/25"_s);
    EXPECT_EQ(QUrlQuery(browser->url()).queryItemValue(u"sid"_s), CurUserInfo::instance().strSid());
    EXPECT_FALSE(CurUserInfo::instance().strSid().isEmpty());
    navigation->popViewControllerAnimated(false);
    stage->advance(500ms);

    AppUnit* bus = tileOf(u"3401"_s);
    ASSERT_TRUE(dynamic_cast<SeparateApp*>(bus));
    uikittest::tapView(bus->openAppButton());
    UIAlertView* offer = stage->waitForAlert();
    ASSERT_TRUE(offer);
    uikittest::pressAlertButton(offer, platform::localizedString(u"SeparateApp_alert_Btn_Cancel"_s));
    ASSERT_TRUE(stage->advanceUntil([&] { return !stage->opener->opened().isEmpty(); }));
    const QUrl storePage = stage->opener->opened().first();
    EXPECT_EQ(storePage.scheme(), u"https"_s);
    EXPECT_EQ(storePage.path(), u"/webapp/34/store"_s);
    EXPECT_FALSE(screen->isCheckingInstall()) << "the store route starts no install check";
    EXPECT_TRUE(stage->advanceUntil([] { return uikittest::shownAlerts().isEmpty(); }));
}

} // namespace
