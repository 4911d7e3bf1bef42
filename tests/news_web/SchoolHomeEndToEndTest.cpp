// The school home page from the news tab against the stand-in backend, in the real page-only
// browser offscreen: the header button opens the page of the menu's first entry; its album
// button opens the album of 45 in the picture-set page (20 shown), whose back returns to the
// page; its close button pops the page (both tapped where they show); with the backend's "display" switch the button alerts.
#include "NewsBackendEnvironment.h"
#include "NewsScreenSupport.h"
#include "WebEngineForTests.h"

#include "news/controller/NewsAtlasViewController.h"
#include "news/controller/NewsViewController.h"
#include "news/controller/SchoolHomeViewController.h"

#include "shell/browser/ZqWebView.h"
#include "shell/browser/ZqWebViewController.h"
#include "user/core/CurUserInfo.h"
#include "ui_framework/photo/MultiPhotoViewController.h"

#include "testsupport/Wait.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

#include <optional>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

class SchoolHomeEndToEndTest : public NewsBackendEnvironment {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(webEnginePreparedForTests());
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
    void settleAnimation() { stage->advance(500ms); }
    void tapHomeButton() { list->rightHeaderButtonClick(list->navigationHeader()->rightButton()); }
    // The value of a script in the home page.
    QVariant evaluate(SchoolHomeViewController* home, const QString& script)
    {
        std::optional<QVariant> value;
        home->schoolHomePageViewController()->webView()->evaluateJavaScript(script, [&](const QVariant& v) { value = v; });
        EXPECT_TRUE(waitFor([&] { return value.has_value(); }));
        return value.value_or(QVariant());
    }
    // Taps the page's element of that id where it shows on the screen, as a finger would.
    void tapElement(SchoolHomeViewController* home, const QString& id)
    {
        const QVariantList box = evaluate(home, u"(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                                                 u"return [r.left+r.width/2, r.top+r.height/2];})()"_s.arg(id)).toList();
        ASSERT_EQ(box.size(), 2) << id.toStdString();
        ZqWebView* page = home->schoolHomePageViewController()->webView();
        const QPointF inPage(box.at(0).toDouble() * page->zoomScale(), box.at(1).toDouble() * page->zoomScale());
        uikittest::tap(page->convertPointToView(inPage, nullptr));
    }
    bool pageShown(SchoolHomeViewController* home)
    {
        return waitFor([&] { return evaluate(home, u"document.title"_s).toString() == u"学校主页"_s; });
    }

    std::unique_ptr<NewsScreenStage> stage;
    NewsViewController* list = nullptr;           // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
};

} // namespace

TEST_F(SchoolHomeEndToEndTest, TheHeaderButtonOpensTheHomePageWhoseButtonsOpenTheAlbumAndClose)
{
    tapHomeButton();
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<SchoolHomeViewController*>(navigation->topViewController()) != nullptr; }));
    auto* home = dynamic_cast<SchoolHomeViewController*>(navigation->topViewController());
    settleAnimation();
    const QUrlQuery query(QUrl(home->urlString()));
    EXPECT_EQ(query.queryItemValue(u"uid"_s), QString::number(CurUserInfo::instance().getCurUid()));
    EXPECT_EQ(query.queryItemValue(u"unitid"_s), QString::number(CurUserInfo::instance().dwUnitId()));
    ASSERT_TRUE(pageShown(home));
    EXPECT_TRUE(waitFor([] { return showsContentIn(QRectF(0, 90, 320, 120)); })) << "the page's heading and buttons";
    uikittest::saveGalleryImage(u"news_school_home.png"_s);

    tapElement(home, u"album"_s);
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<NewsAtlasViewController*>(navigation->topViewController()) != nullptr; }));
    auto* album = dynamic_cast<NewsAtlasViewController*>(navigation->topViewController());
    EXPECT_TRUE(album->isHiddenBottomView());
    EXPECT_EQ(album->newsId(), u"7001"_s);
    ASSERT_TRUE(waitFor([&] { return album->photoViewController() != nullptr; }));
    EXPECT_EQ(album->photoViewController()->numberOfPhotos(), 20) << "the first 20 of 45";
    settleAnimation();
    uikittest::tapView(album->photoViewController()->navigationHeader()->leftButton());
    settleAnimation();
    EXPECT_EQ(navigation->topViewController(), home) << "back to the home page";

    settleAnimation();
    tapElement(home, u"close"_s);
    ASSERT_TRUE(waitFor([&] { return navigation->topViewController() == list; }));
}

TEST_F(SchoolHomeEndToEndTest, TheBarsBackButtonReturnsToTheNewsList)
{
    tapHomeButton();
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<SchoolHomeViewController*>(navigation->topViewController()) != nullptr; }));
    settleAnimation();
    ASSERT_FALSE(navigation->isNavigationBarHidden()) << "the page's browser shows the bar";
    UIButton* back = navigation->navigationBar()->backButton();
    ASSERT_NE(back, nullptr);
    uikittest::tapView(back);
    settleAnimation();
    EXPECT_EQ(navigation->topViewController(), list);
    EXPECT_TRUE(navigation->isNavigationBarHidden()) << "the list's own header again";
}

TEST_F(SchoolHomeEndToEndTest, TheBackendsDisplaySwitchGivesTheNoPermissionAlert)
{
    control(u"/control/platform"_s, {{u"display"_s, 1}});
    tapHomeButton();
    ASSERT_TRUE(waitFor([&] { return !uikittest::shownAlerts().isEmpty(); }));
    EXPECT_EQ(uikittest::shownAlerts().first()->message(), u"对不起，您没有权限访问学校主页"_s);
    EXPECT_EQ(navigation->topViewController(), list);
}
