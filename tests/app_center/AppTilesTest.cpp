// The application tiles driven offscreen like a finger: the badge, the kind each record gets,
// the grid, and what a tap opens (the browser, the placeholder screen, a separate program with
// the session handed over, or the download offer), against a fake desktop.
#include "AppScreenStage.h"

#include "app_center/AppUnitHelper.h"
#include "app_center/controller/UnImpModuleAppViewController.h"
#include "app_center/model/CurModuleAppConfig.h"
#include "app_center/view/AppUnitKinds.h"
#include "app_center/view/NineBoxCell.h"

#include "shell/browser/ZqWebViewController.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/BadgeView.h"
#include "user/core/CurUserInfo.h"

#include "foundation/category/JsonExt.h"
#include "foundation/common_framework/security/YbBase64.h"
#include "platform/Bundle.h"
#include "testsupport/LogRecorder.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

class HostScreen : public ZqBaseViewController {};

AppInfoPtr tileApp(quint32 appId, const QString& code, const QString& name)
{
    auto app = std::make_shared<AppInfo>();
    app->dwAppId = appId;
    app->code = code;
    app->name = name;
    app->setIconUrl(QUrl(u"https://127.0.0.1:9/icon/"_s + code));
    return app;
}

AppInfoPtr webTileApp(const QString& url)
{
    auto app = tileApp(21, u"2101"_s, u"课表"_s);
    app->url = url;
    return app;
}

AppInfoPtr busTileApp()
{
    auto app = tileApp(34, u"3401"_s, u"校车"_s);
    app->packetName = u"pkg=tovanebus&func=card"_s;
    app->productCode = u"tovanebus"_s;
    return app;
}

QVariantMap decodedTileHandOver(const QUrl& url)
{
    const std::optional<QString> json = decodeBase64(url.query(QUrl::FullyEncoded));
    return json ? JSONValueExt(*json).toMap() : QVariantMap{{u"undecodable"_s, true}};
}

class RecordingDelegate : public SeparateAppDelegate {
public:
    bool downloadApp(const AppInfoPtr& appInfo, qint32 status, const QString& packageName) override
    {
        calls.append(u"%1/%2/%3"_s.arg(appInfo ? appInfo->code : u"none"_s).arg(status).arg(packageName));
        return true;
    }
    QStringList calls;
};

class AppTilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CurUserInfo& user = CurUserInfo::instance();
        user.setStrSid(u"s 1"_s);
        user.setQwUid(42);
        user.setStrAccount(u"T2001"_s);
        user.setQwWemUid(9000000001ULL);
        user.setDwUnitId(1001);
        user.setStrJobNumber({});
        host = new HostScreen();
        host->init();
        navigation = stage.show(host);
    }
    void TearDown() override
    {
        CurUserInfo& user = CurUserInfo::instance();
        user.setStrSid({});
        user.setQwUid(0);
        user.setStrAccount({});
        user.setQwWemUid(0);
        user.setDwUnitId(0);
        user.setStrJobNumber({});
    }

    // A tile of the record on the host screen, where a finger can reach it.
    AppUnit* placeTile(const AppInfoPtr& app)
    {
        AppUnit* tile = AppUnitHelper::createAppUnit(app, host);
        tile->setFrame(QRectF(14, 80, 62, 72));
        host->view()->addSubview(tile);
        stage.advance(16ms);
        return tile;
    }
    AppScreenStage stage;
    HostScreen* host = nullptr; // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(AppTilesTest, TheBadgeShowsTheCountAndMovesTwoPointsLeftPerExtraDigit)
{
    struct Case {
        qint64 count;
        bool shown;
        const char* text;
        QPointF adjustment;
    };
    const Case cases[] = {
        {0, false, "0", {-5, 4}},
        {7, true, "7", {-5, 4}},
        {42, true, "42", {-7, 4}},
        {150, true, "99+", {-9, 4}},
    };
    for (const Case& c : cases) {
        auto app = busTileApp();
        app->unreadCount = quint64(c.count);
        std::unique_ptr<AppUnit> tile(AppUnitHelper::createAppUnit(app, nullptr));
        EXPECT_EQ(!tile->notifyBadgeView()->isHidden(), c.shown) << c.count;
        EXPECT_EQ(tile->notifyBadgeView()->badgeText(), QString::fromLatin1(c.text)) << c.count;
        EXPECT_EQ(tile->notifyBadgeView()->badgePositionAdjustment(), c.adjustment) << c.count;
    }
    // A count arriving after the tile has its size keeps the badge at the corner.
    AppUnit* placed = placeTile(busTileApp());
    placed->setBadgeValue(42);
    EXPECT_EQ(placed->notifyBadgeView()->badgePositionAdjustment(), QPointF(-7, 4));
}

TEST_F(AppTilesTest, EachRecordGetsTheTileOfItsKind)
{
    stage.opener->install(u"tovanebus"_s);
    std::unique_ptr<AppUnit> web(AppUnitHelper::createAppUnit(webTileApp(u"https://w.example/"_s), host));
    EXPECT_TRUE(dynamic_cast<NetApp*>(web.get()));
    EXPECT_EQ(web->appNameLabel()->text(), u"课表"_s);
    EXPECT_EQ(web->iconUrl(), QUrl(u"https://127.0.0.1:9/icon/2101"_s));
    EXPECT_EQ(web->parentViewController(), host);

    std::unique_ptr<AppUnit> installed(AppUnitHelper::createAppUnit(busTileApp(), host));
    auto* separate = dynamic_cast<SeparateApp*>(installed.get());
    ASSERT_TRUE(separate);
    EXPECT_EQ(separate->appDwonLoadStatus, SeparateApp::Installed);
    EXPECT_EQ(separate->packageName, u"tovanebus"_s);
    EXPECT_EQ(separate->functionName, u"card"_s);

    auto missingApp = busTileApp();
    missingApp->packetName = u"pkg=tovanelib"_s;
    std::unique_ptr<AppUnit> missing(AppUnitHelper::createAppUnit(missingApp, host));
    ASSERT_TRUE(dynamic_cast<SeparateApp*>(missing.get()));
    EXPECT_EQ(dynamic_cast<SeparateApp*>(missing.get())->appDwonLoadStatus, SeparateApp::NotInstalled);

    // A package string the module table names is a built-in module.
    auto moduleApp = busTileApp();
    CurModuleAppConfig::instance().setDicConfig({{moduleApp->packetName, [] { return nullptr; }}});
    std::unique_ptr<AppUnit> module(AppUnitHelper::createAppUnit(moduleApp, host));
    CurModuleAppConfig::instance().setDicConfig({});
    EXPECT_TRUE(dynamic_cast<ModuleApp*>(module.get()));

    // Equal only with the same id and the same code.
    auto sameId = busTileApp();
    sameId->code = u"3402"_s;
    std::unique_ptr<AppUnit> other(AppUnitHelper::createAppUnit(sameId, host));
    std::unique_ptr<AppUnit> same(AppUnitHelper::createAppUnit(busTileApp(), host));
    EXPECT_FALSE(installed->isAppUnitEqual(other.get()));
    EXPECT_TRUE(installed->isAppUnitEqual(same.get()));
}

TEST_F(AppTilesTest, TheGridPutsFourTilesOnALine)
{
    std::unique_ptr<AppUnit> sized(AppUnitHelper::createAppUnit(busTileApp(), host));
    sized->setFrame(QRectF(0, 0, 62, 72));
    sized->layoutSubviews();
    EXPECT_EQ(sized->openAppButton()->frame(), QRectF(5, 0, 52, 52));
    EXPECT_EQ(sized->appNameLabel()->frame(), QRectF(0, 52, 62, 20));

    const struct {
        int tiles;
        qreal height;
    } heights[] = {{0, 0}, {1, 94}, {4, 94}, {5, 172}, {9, 250}};
    for (const auto& h : heights)
        EXPECT_EQ(NineBoxCell::heightForCount(h.tiles), h.height) << h.tiles;

    NineBoxCell cell(UITableViewCellStyle::Default, NineBoxCell::kIdentifier);
    QList<AppUnit*> tiles;
    for (int i = 0; i < 5; ++i)
        tiles.append(AppUnitHelper::createAppUnit(tileApp(60, QString::number(6000 + i), u"应用"_s), host));
    cell.setupBox(tiles);
    cell.setFrame(QRectF(0, 0, 320, 44));
    cell.layoutSubviews();
    EXPECT_EQ(cell.frame().height(), 172);
    const QList<QPointF> origins{{14, 10}, {90, 10}, {166, 10}, {242, 10}, {14, 88}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tiles.at(i)->frame(), QRectF(origins.at(i), QSizeF(62, 72))) << i;
        EXPECT_EQ(tiles.at(i)->appNameLabel()->textColor(), QColor(115, 115, 115));
    }
    EXPECT_EQ(cell.bottomView()->frame(), QRectF(0, 166, 320, 6));

    // A new set replaces the tiles on show.
    AppUnit* only = AppUnitHelper::createAppUnit(tileApp(61, u"6101"_s, u"应用"_s), host);
    cell.setupBox({only});
    const QList<UIView*> shown = cell.contentView()->subviews();
    EXPECT_TRUE(shown.contains(only));
    for (AppUnit* old : tiles)
        EXPECT_FALSE(shown.contains(old));
}

TEST_F(AppTilesTest, AWebApplicationOpensItsFilledAddressInTheBrowser)
{
    // A web record whose address went missing after the tile was made.
    AppUnit* empty = placeTile(webTileApp(u"https://w.example/"_s));
    ASSERT_TRUE(dynamic_cast<NetApp*>(empty));
    empty->appInfo()->url.clear();
    uikittest::tapView(empty->openAppButton());
    stage.advance(500ms);
    EXPECT_EQ(stage.analytics->events(), QStringList{u"更多-课表"_s});
    EXPECT_EQ(navigation->viewControllers().size(), 1) << "no address, nothing opens";

    stage.reachability->setStatus(platform::NetworkStatus::NotReachable);
    AppUnit* web = placeTile(webTileApp(u"https://w.example/p?s={SID}&amp;u={UID}"_s));
    testsupport::LogRecorder log;
    uikittest::tapView(web->openAppButton());
    EXPECT_TRUE(stage.advanceUntil([&] { return log.contains(u"toast: 网络连接失败，请检查网络设置"_s); }));
    EXPECT_EQ(navigation->viewControllers().size(), 1);

    stage.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
    uikittest::tapView(web->openAppButton());
    ASSERT_TRUE(stage.advanceUntil([&] { return navigation->viewControllers().size() == 2; }));
    auto* browser = dynamic_cast<ZqWebViewController*>(navigation->topViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->url(), QUrl(u"https://w.example/p?s=s%201&u=42"_s));
}

TEST_F(AppTilesTest, AnInstalledSeparateProgramGetsTheSessionHandedOver)
{
    stage.opener->install(u"tovanebus"_s);
    AppUnit* tile = placeTile(busTileApp());
    uikittest::tapView(tile->openAppButton());
    ASSERT_EQ(stage.opener->opened().size(), 1);
    const QUrl full = stage.opener->opened().first();
    EXPECT_EQ(full.scheme(), u"tovanebus"_s);
    EXPECT_EQ(full.host() + full.path(), AppUnitHelper::kHandOverHostAndPath);
    const QVariantMap handOver = decodedTileHandOver(full);
    EXPECT_EQ(handOver.keys(), (QStringList{u"comm_src"_s, u"funcname"_s, u"kiv_uid"_s, u"kiv_unitid"_s, u"sid"_s, u"uid"_s,
                                            u"username"_s}));
    EXPECT_EQ(handOver.value(u"sid"_s), u"s 1"_s);
    EXPECT_EQ(handOver.value(u"funcname"_s), u"card"_s);

    // A job-number login is asked first; cancelling opens nothing, confirming hands "{}" over.
    CurUserInfo::instance().setStrJobNumber(u"T2001"_s);
    for (const char* button : {"Common_msg_Cancel", "Common_msg_Confirm"}) {
        uikittest::tapView(tile->openAppButton());
        UIAlertView* alert = stage.waitForAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), u"提示"_s);
        EXPECT_EQ(alert->message(), platform::localizedString(u"SeparateApp_hud_Msg_Account"_s));
        uikittest::pressAlertButton(alert, platform::localizedString(QString::fromLatin1(button)));
        ASSERT_TRUE(stage.advanceUntil([] { return uikittest::shownAlerts().isEmpty(); }));
    }
    ASSERT_EQ(stage.opener->opened().size(), 2);
    EXPECT_TRUE(decodedTileHandOver(stage.opener->opened().last()).isEmpty());
    EXPECT_EQ(stage.analytics->events().size(), 3) << "every tap is counted";
}

TEST_F(AppTilesTest, AMissingSeparateProgramIsOfferedForDownload)
{
    RecordingDelegate delegate;
    AppUnit* tile = placeTile(busTileApp());
    auto* separate = dynamic_cast<SeparateApp*>(tile);
    ASSERT_TRUE(separate);
    separate->delegate = &delegate;
    const QString accept = platform::localizedString(u"SeparateApp_alert_Btn_Cancel"_s);
    for (const QString& button : {platform::localizedString(u"Common_msg_Cancel"_s), accept}) {
        uikittest::tapView(tile->openAppButton());
        UIAlertView* alert = stage.waitForAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->message(), u"您还没有安装“校车”，是否现在下载？"_s);
        if (button == accept)
            uikittest::saveGalleryImage(u"app_center_download_offer.png"_s);
        uikittest::pressAlertButton(alert, button);
        ASSERT_TRUE(stage.advanceUntil([] { return uikittest::shownAlerts().isEmpty(); }));
    }
    EXPECT_EQ(delegate.calls, QStringList{u"3401/0/tovanebus"_s}) << "only the accept button downloads";
    EXPECT_TRUE(stage.opener->opened().isEmpty());

    // While a started download has not shown up as installed the tile only says so.
    separate->appDwonLoadStatus = SeparateApp::Downloading;
    testsupport::LogRecorder log;
    uikittest::tapView(tile->openAppButton());
    EXPECT_TRUE(stage.advanceUntil([&] { return log.contains(u"toast: 应用正在下载中，请稍候"_s); }));
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
    EXPECT_EQ(delegate.calls.size(), 1);
}

TEST_F(AppTilesTest, AnAnswerReachesItsProgramAfterTheListRebuiltItsTiles)
{
    // A badge refresh replaces the list's tiles while an offer or a question is up.
    RecordingDelegate delegate;
    auto* missing = dynamic_cast<SeparateApp*>(placeTile(busTileApp()));
    ASSERT_TRUE(missing);
    missing->delegate = &delegate;
    uikittest::tapView(missing->openAppButton());
    UIAlertView* offer = stage.waitForAlert();
    ASSERT_TRUE(offer);
    delete missing;
    uikittest::pressAlertButton(offer, platform::localizedString(u"SeparateApp_alert_Btn_Cancel"_s));
    ASSERT_TRUE(stage.advanceUntil([] { return uikittest::shownAlerts().isEmpty(); }));
    EXPECT_EQ(delegate.calls, QStringList{u"3401/0/tovanebus"_s});

    stage.opener->install(u"tovanebus"_s);
    CurUserInfo::instance().setStrJobNumber(u"T2001"_s);
    AppUnit* installed = placeTile(busTileApp());
    uikittest::tapView(installed->openAppButton());
    UIAlertView* question = stage.waitForAlert();
    ASSERT_TRUE(question);
    delete installed;
    uikittest::pressAlertButton(question, platform::localizedString(u"Common_msg_Confirm"_s));
    ASSERT_TRUE(stage.advanceUntil([] { return uikittest::shownAlerts().isEmpty(); }));
    ASSERT_EQ(stage.opener->opened().size(), 1);
    EXPECT_EQ(stage.opener->opened().first().scheme(), u"tovanebus"_s);
}

TEST_F(AppTilesTest, AModuleThisBuildLacksOpensThePlaceholderScreen)
{
    auto app = busTileApp();
    app->name = u"迎新"_s;
    app->packetName = u"pkg=welcome"_s;
    CurModuleAppConfig::instance().setDicConfig({{u"pkg=welcome"_s, [] { return nullptr; }}});
    AppUnit* tile = placeTile(app);
    CurModuleAppConfig::instance().setDicConfig({});
    ASSERT_TRUE(dynamic_cast<ModuleApp*>(tile));
    uikittest::tapView(tile->openAppButton());
    ASSERT_TRUE(stage.advanceUntil([&] { return navigation->viewControllers().size() == 2; }));
    auto* placeholder = dynamic_cast<UnImpModuleAppViewController*>(navigation->topViewController());
    ASSERT_TRUE(placeholder);
    stage.advance(500ms);
    const auto labels = uikittest::subviewsOfType<UILabel>(placeholder->view());
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.last()->text(), u"该功能即将推出，敬请期待"_s);
    EXPECT_EQ(labels.last()->center(), QPointF(160, 220));
    uikittest::saveGalleryImage(u"app_center_module_placeholder.png"_s);
}

} // namespace
