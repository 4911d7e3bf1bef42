// The school home page's menu and the values it is opened with: the portal's base address, the
// menu reply's reading, the home-page address and the album messages of the page (tables); the
// news list's header button against the stand-in backend (no "time" query, an empty menu, the
// no-permission alert decided by the first entry, offline only the network text).
#include "NewsBackendEnvironment.h"
#include "NewsScreenSupport.h"

#include "news/controller/NewsViewController.h"
#include "news/controller/SchoolHomeViewController.h"
#include "news/model/SchoolHomePageInfo.h"
#include "news/net/SchoolHomePageNetRequest.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "uikit/UIAlertView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <QJsonArray>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

TEST(SchoolHomeValuesTest, ThePortalIsReachedBelowApiOverHttpsUnlessConfiguredOtherwise)
{
    const struct {
        QString portal;
        QString menu;
    } cases[] = {
        {u"portal.example:8443"_s, u"https://portal.example:8443/api/unit_menus"_s},
        {u"http://portal.example"_s, u"http://portal.example/api/unit_menus"_s},
        {u"https://portal.example"_s, u"https://portal.example/api/unit_menus"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SchoolHomePageNetRequest::baseURLForPortal(c.portal).resolved(QUrl(u"unit_menus"_s)).toString(), c.menu)
            << c.portal.toStdString();
}

TEST(SchoolHomeValuesTest, TheMenuReplyIsReadWithItsEntriesAndOtherKindsAreUnreadable)
{
    const QVariantMap entry{{u"appid"_s, 1},   {u"code"_s, u"home"_s}, {u"display"_s, 1},      {u"name"_s, u"学校主页"_s},
                            {u"menutype"_s, u"web"_s}, {u"url"_s, u"https://portal.example/schoolhome"_s}, {u"seq"_s, 3},
                            {u"extra"_s, u"ignored"_s}};
    const auto read = SchoolHomePageInfoList::fromJson(QVariantMap{{u"time"_s, 17}, {u"data"_s, QVariantList{entry, entry}}});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->time, 17u);
    ASSERT_EQ(read->infoList.size(), 2);
    EXPECT_EQ(read->infoList[0]->display, 1);
    EXPECT_EQ(read->infoList[0]->urlString, u"https://portal.example/schoolhome"_s);
    EXPECT_EQ(read->infoList[0]->menuCode, u"home"_s);
    EXPECT_EQ(read->infoList[0]->seq, 3);

    const auto empty = SchoolHomePageInfoList::fromJson(QVariantMap{{u"time"_s, 1}, {u"data"_s, QVariantList()}});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->infoList.isEmpty());

    const struct {
        const char* name;
        QVariant reply;
    } unreadable[] = {
        {"a list", QVariantList{entry}},
        {"data an object", QVariantMap{{u"data"_s, entry}}},
        {"an entry a text", QVariantMap{{u"data"_s, QVariantList{u"x"_s}}}},
        {"no reply", QVariant()},
    };
    for (const auto& c : unreadable)
        EXPECT_FALSE(SchoolHomePageInfoList::fromJson(c.reply)) << c.name;
}

TEST(SchoolHomeValuesTest, TheHomePageAddressAddsTheUsersEncodedValuesToItsQuery)
{
    const struct {
        QString url;
        QString sid;
        QString address;
    } cases[] = {
        {u"https://portal.example/schoolhome"_s, u"S1"_s, u"https://portal.example/schoolhome?unitid=1001&uid=200001&sid=S1"_s},
        {u"https://portal.example/home?lang=zh"_s, u"S1"_s,
         u"https://portal.example/home?lang=zh&unitid=1001&uid=200001&sid=S1"_s},
        {u"http://portal.example/home?"_s, u"S1"_s, u"http://portal.example/home?unitid=1001&uid=200001&sid=S1"_s},
        {u"https://portal.example/home"_s, u"a&b=c d"_s,
         u"https://portal.example/home?unitid=1001&uid=200001&sid=a%26b%3Dc%20d"_s},
        {u"https://portal.example/home#top"_s, u"S1"_s, u"https://portal.example/home?unitid=1001&uid=200001&sid=S1#top"_s},
        {u"ftp://portal.example/home"_s, u"S1"_s, QString()},
        {u"javascript:alert(1)"_s, u"S1"_s, QString()},
        {QString(), u"S1"_s, QString()},
    };
    for (const auto& c : cases) {
        const QString address = SchoolHomeViewController::homePageAddress(c.url, 1001, 200001, c.sid);
        EXPECT_EQ(address, c.address) << c.url.toStdString();
        if (!address.isEmpty()) {
            EXPECT_EQ(QUrlQuery(QUrl(address)).queryItemValue(u"sid"_s, QUrl::FullyDecoded), c.sid);
        }
    }
}

TEST(SchoolHomeValuesTest, AnAlbumMessageNamesANonNegativeIdOrIsIgnored)
{
    const struct {
        const char* name;
        QVariant parameters;
        std::optional<quint64> album;
    } cases[] = {
        {"id as text", QVariantMap{{u"id"_s, u"7001"_s}}, 7001},
        {"id as number", QVariantMap{{u"id"_s, 7001}}, 7001},
        {"id 0", QVariantMap{{u"id"_s, 0}}, 0},
        {"id as a whole double", QVariantMap{{u"id"_s, 7001.0}}, 7001},
        {"id as a fraction", QVariantMap{{u"id"_s, 70.5}}, std::nullopt},
        {"no id: album 0", QVariantMap{{u"other"_s, 1}}, 0},
        {"negative id", QVariantMap{{u"id"_s, -3}}, std::nullopt},
        {"text that is no number", QVariantMap{{u"id"_s, u"70x1"_s}}, std::nullopt},
        {"signed text", QVariantMap{{u"id"_s, u"-7"_s}}, std::nullopt},
        {"empty text", QVariantMap{{u"id"_s, QString()}}, std::nullopt},
        {"id an object", QVariantMap{{u"id"_s, QVariantMap()}}, std::nullopt},
        {"a list", QVariantList{7001}, std::nullopt},
        {"a text", QVariant(u"7001"_s), std::nullopt},
        {"nothing", QVariant(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SchoolHomeViewController::albumIdOf(c.parameters), c.album) << c.name;
}

namespace {

const QString kMenuPath = u"/api/unit_menus"_s;

class SchoolHomeMenuTest : public NewsBackendEnvironment {
protected:
    void SetUp() override
    {
        NewsBackendEnvironment::SetUp();
        stage = std::make_unique<NewsScreenStage>();
        list = dynamic_cast<NewsViewController*>(NewsInterface::newsInterface()->createNewsViewController());
        ASSERT_TRUE(list);
        navigation = stage->show(list);
        ASSERT_TRUE(stage->advanceUntil([&] { return !stage->isRefreshing(list->contentTableView()); }));
    }
    void TearDown() override
    {
        stage.reset();
        NewsBackendEnvironment::TearDown();
    }
    static bool waitFor(const std::function<bool()>& condition)
    {
        return testsupport::waitUntil(condition, testsupport::kBackendPatience);
    }
    static bool waitingOverlayShown()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && !hud->isHidden() && hud->labelText() == NewsViewController::kSchoolHomeWaitingText;
    }
    void tapHomeButton() { list->rightHeaderButtonClick(list->navigationHeader()->rightButton()); }

    std::unique_ptr<NewsScreenStage> stage;
    NewsViewController* list = nullptr;           // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
};

} // namespace

TEST_F(SchoolHomeMenuTest, TheMenuIsAskedWithoutATimeAndAnEmptyMenuDoesNothing)
{
    script(kMenuPath, 200, QJsonObject{{u"time"_s, 1}, {u"data"_s, QJsonArray()}});
    tapHomeButton();
    EXPECT_TRUE(waitingOverlayShown());
    ASSERT_TRUE(waitFor([&] { return count(kMenuPath) == 1 && !waitingOverlayShown(); }));
    stage->advance(300ms);
    EXPECT_EQ(navigation->viewControllers().size(), 1) << "nothing opens";
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());

    // Last, as the cancelled request may still reach the backend.
    const HTTPRequestOperation::Ptr request = SchoolHomePageNetRequest::netReqSchoolHomePageUrl(0, {}, {});
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->request().url.hasQuery()) << "no time query";
    EXPECT_TRUE(request->request().url.path().endsWith(u"/api/unit_menus"_s));
    request->cancel();
}

TEST_F(SchoolHomeMenuTest, AFirstEntryWithoutPermissionAlertsWhateverTheLaterOnesSay)
{
    const QJsonObject denied{{u"appid"_s, 1}, {u"display"_s, 1}, {u"url"_s, u"https://127.0.0.1:1/schoolhome"_s}};
    const QJsonObject allowed{{u"appid"_s, 2}, {u"display"_s, 0}, {u"url"_s, u"https://127.0.0.1:1/schoolhome"_s}};
    script(kMenuPath, 200, QJsonObject{{u"time"_s, 1}, {u"data"_s, QJsonArray{denied, allowed}}});
    tapHomeButton();
    ASSERT_TRUE(waitFor([&] { return !uikittest::shownAlerts().isEmpty(); }));
    UIAlertView* alert = uikittest::shownAlerts().first();
    EXPECT_EQ(alert->title(), u" "_s);
    EXPECT_EQ(alert->message(), u"对不起，您没有权限访问学校主页"_s);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    EXPECT_FALSE(waitingOverlayShown());
}

TEST_F(SchoolHomeMenuTest, OfflineTheButtonShowsOnlyTheNetworkText)
{
    stage->reachability->setStatus(platform::NetworkStatus::NotReachable);
    tapHomeButton();
    EXPECT_TRUE(stage->advanceUntil([&] { return stage->shownToastText() == u"网络连接失败，请检查网络设置"_s; }));
    EXPECT_FALSE(waitingOverlayShown());
    stage->advance(300ms);
    EXPECT_EQ(count(kMenuPath), 0);
}

TEST_F(SchoolHomeMenuTest, AFailedMenuShowsItsText)
{
    script(kMenuPath, 500, QJsonObject{{u"msg"_s, u"busy"_s}});
    tapHomeButton();
    ASSERT_TRUE(waitFor([&] { return count(kMenuPath) == 1; }));
    EXPECT_TRUE(stage->advanceUntil([&] {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && !hud->isHidden() && !hud->detailsLabelText().isEmpty();
    }));
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}
