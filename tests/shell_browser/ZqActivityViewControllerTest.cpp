// The share sheet: its geometry, sliding in and out, and what each of the browser's actions does.
#include "BrowserTestSupport.h"

#include "shell/browser/ZqActivityLayout.h"
#include "shell/browser/ZqActivityPageControl.h"
#include "shell/browser/ZqActivityView.h"
#include "shell/browser/ZqActivityViewController.h"
#include "shell/browser/ZqBrowserActivities.h"
#include "shell/browser/ZqWebViewControllerFactory.h"

#include "platform/Services.h"
#include "testsupport/FakePasteboard.h"
#include "testsupport/RecordingUrlOpener.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include <QSizeF>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace browsertest;
namespace layout = zq_activity_layout;

namespace {

class PlainActivity : public ZqActivity {
public:
    explicit PlainActivity(bool available, ActionBlock action = {})
        : ZqActivity(QStringLiteral("动作"), UIImage(), UIImage(), std::move(action)), m_available(available) {}
    bool isAvailableOnDevice() const override { return m_available; }

private:
    bool m_available;
};

QList<ZqActivityPtr> activities(int available, int unavailable = 0)
{
    QList<ZqActivityPtr> list;
    for (int i = 0; i < available + unavailable; ++i)
        list << std::make_shared<PlainActivity>(i % 2 == 0 || unavailable == 0 || i / 2 >= unavailable);
    return list;
}

} // namespace

TEST(ZqActivityLayoutRules, HeightsPagesAndPlaces)
{
    struct Height { int given; bool landscape; bool tall; int height; };
    for (const Height& c : {Height{3, false, false, 214}, Height{5, false, false, 317}, Height{8, false, false, 417},
                            Height{10, false, true, 517}, Height{10, false, false, 417}, Height{4, true, false, 214},
                            Height{5, true, false, 310}})
        EXPECT_EQ(layout::sheetHeight(c.given, c.landscape, c.tall), c.height) << c.given << " landscape " << c.landscape << " tall " << c.tall;

    EXPECT_EQ(layout::pageCount(10, false, true), 1) << "12 to a page on a tall screen";
    EXPECT_EQ(layout::pageCount(10, false, false), 2) << "9 to a page otherwise";
    EXPECT_EQ(layout::pageCount(0, false, false), 0);

    struct Cell { int index; QPointF origin; };
    for (const Cell& c : {Cell{0, {20, 0}}, Cell{2, {220, 0}}, Cell{3, {20, 100}}, Cell{8, {220, 200}}, Cell{9, {340, 0}}})
        EXPECT_EQ(layout::cellOrigin(c.index, false, false, 320), c.origin) << c.index;
    EXPECT_EQ(layout::cellOrigin(5, true, false, 568), QPointF(140, 100)) << "landscape: four columns";

    const QSizeF container(568, 320);
    EXPECT_EQ(layout::shownY(true, 5, true, container, 310), 20);
    EXPECT_EQ(layout::shownY(true, 5, false, container, 310), -10);
    EXPECT_EQ(layout::shownY(true, 4, false, container, 214), 568 - 214);
    EXPECT_EQ(layout::shownY(false, 3, false, QSizeF(320, 568), 214), 568 - 214);
}

class ZqActivityViewControllerTest : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        platform::Services::setUrlOpener(opener);
        platform::Services::setPasteboard(pasteboard);
        root = new UIViewController();
        window->setRootViewController(root);
        advance(std::chrono::milliseconds(20));
    }
    void TearDown() override
    {
        platform::Services::setUrlOpener(nullptr);
        platform::Services::setPasteboard(nullptr);
        BrowserTest::TearDown();
    }

    ZqActivityViewController* present(const QList<ZqActivityPtr>& list)
    {
        auto* sheet = new ZqActivityViewController(root, list);
        sheet->setUserInfo(ZqActivityUserInfo::userInfoWithText(QStringLiteral("标题"), UIImage(),
                                                                QUrl(QStringLiteral("https://news.example.edu/a?b=1")), 0, 0, 2));
        sheet->presentFromRootViewController();
        advance(std::chrono::milliseconds(450));
        return sheet;
    }

    std::shared_ptr<testsupport::RecordingUrlOpener> opener = std::make_shared<testsupport::RecordingUrlOpener>();
    std::shared_ptr<testsupport::FakePasteboard> pasteboard = std::make_shared<testsupport::FakePasteboard>();
    UIViewController* root = nullptr; // owned by the window
};

TEST_F(ZqActivityViewControllerTest, TheGridFollowsTheActionsGiven)
{
    struct Case { const char* what; int available; int unavailable; int height; int cells; int pages; };
    const Case cases[] = {
        {"three", 3, 0, 214, 3, 1},
        {"eight given, five available", 5, 3, 417, 5, 1},
        {"ten", 10, 0, 417, 10, 2},
    };
    for (const Case& c : cases) {
        ZqActivityViewController* sheet = present(activities(c.available, c.unavailable));
        ZqActivityView* grid = sheet->activityView();
        EXPECT_EQ(sheet->height(), c.height) << c.what;
        EXPECT_EQ(grid->frame().height(), c.height) << c.what;
        EXPECT_EQ(grid->frame().y(), 568 - c.height) << c.what;
        EXPECT_EQ(grid->cells().size(), c.cells) << c.what;
        EXPECT_EQ(grid->pageControl()->numberOfPages(), c.pages) << c.what;
        EXPECT_EQ(grid->pageControl()->isHidden(), c.pages <= 1) << c.what;
        EXPECT_NEAR(sheet->backgroundView()->alpha(), ZqActivityViewController::kDimmedAlpha, 1e-6) << c.what;
        if (c.cells > 9) {
            EXPECT_EQ(grid->cells()[9]->frame().topLeft(), QPointF(20 + 320, 0)) << "the tenth starts the second page";
        }
        sheet->dismissViewControllerAnimated(false, {});
        advance(std::chrono::milliseconds(450));
    }
}

TEST_F(ZqActivityViewControllerTest, CancelSlidesOutThenRemovesThenCompletes)
{
    QStringList order;
    ZqActivityViewController* sheet = present(activities(3));
    EXPECT_EQ(sheet->parentViewController(), root);
    sheet->dismissViewControllerAnimated(true, [&] { order << (sheet->parentViewController() ? QStringLiteral("still there") : QStringLiteral("removed")); });
    advance(std::chrono::milliseconds(200));
    EXPECT_EQ(sheet->parentViewController(), root) << "half-way out";
    EXPECT_GT(sheet->activityView()->frame().y(), 568 - 214);
    advance(std::chrono::milliseconds(250));
    EXPECT_EQ(order, QStringList{QStringLiteral("removed")});

    // The cancel button closes the same way.
    ZqActivityViewController* second = present(activities(3));
    UIButton* cancel = second->activityView()->cancelButton();
    EXPECT_EQ(cancel->frame(), QRectF(22, 214 - 47 - 16, 276, 47));
    uikittest::tapView(cancel);
    advance(std::chrono::milliseconds(450));
    EXPECT_EQ(second->parentViewController(), nullptr);
}

TEST_F(ZqActivityViewControllerTest, ATappedActionKnowsItsSheet)
{
    ZqActivityViewController* seen = nullptr;
    auto tapped = std::make_shared<PlainActivity>(true, [&](ZqActivity* activity, ZqActivityViewController* sheet) {
        seen = activity->activityViewController();
        EXPECT_EQ(sheet, seen);
    });
    ZqActivityViewController* sheet = present({std::make_shared<PlainActivity>(false), tapped});
    sheet->activityView()->buttonPressed(0);
    EXPECT_EQ(seen, sheet) << "index 0 is the first available action";
}

TEST_F(ZqActivityViewControllerTest, WhatTheActionsDo)
{
    const QUrl page(QStringLiteral("https://news.example.edu/a?b=1"));
    ZqActivityViewController* sheet = present(activities(3));
    const auto tap = [&](ZqActivity& activity) {
        activity.actionBlock()(&activity, sheet);
        advance(std::chrono::milliseconds(450));
    };

    ZqCopyToPasteboardActivity copy;
    tap(copy);
    EXPECT_EQ(pasteboard->url(), page);

    ZqSafariActivity safari;
    tap(safari);
    ASSERT_EQ(opener->opened.size(), 1);
    EXPECT_EQ(opener->opened.last(), page);

    ZqChromeActivity chrome;
    EXPECT_FALSE(chrome.isAvailableOnDevice()) << "no handler of Chrome's scheme";
    opener->openableSchemes << QStringLiteral("googlechrome");
    EXPECT_TRUE(chrome.isAvailableOnDevice());
    tap(chrome);
    EXPECT_EQ(opener->opened.last(), QUrl(QStringLiteral("googlechromes://news.example.edu/a?b=1")));
    EXPECT_EQ(ZqChromeActivity::chromeURL(QUrl(QStringLiteral("http://a.example/x"))), QUrl(QStringLiteral("googlechrome://a.example/x")));
    EXPECT_TRUE(ZqChromeActivity::chromeURL(QUrl(QStringLiteral("ftp://a.example/x"))).isEmpty());

    ZqMailActivity mail;
    auto own = ZqActivityUserInfo::userInfoWithText(QStringLiteral("看看"), UIImage(), QUrl(QStringLiteral("http://b.example/p")), 0, 0, 2);
    own->subject = QStringLiteral("主题 & 更多");
    mail.setUserInfo(own);
    const int opened = int(opener->opened.size());
    tap(mail);
    ASSERT_EQ(opener->opened.size(), opened + 1) << "an action's own content wins over the sheet's";
    const QUrl mailto = opener->opened.last();
    EXPECT_EQ(mailto.scheme(), QStringLiteral("mailto"));
    const QUrlQuery query(mailto);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("主题 & 更多"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QStringLiteral("看看 http://b.example/p"));
    EXPECT_EQ(ZqMailActivity::body(QString(), QUrl(QStringLiteral("http://b.example/p"))), QStringLiteral("http://b.example/p"));
    EXPECT_EQ(ZqMailActivity::body(QStringLiteral("t"), QUrl()), QStringLiteral("t"));

    EXPECT_FALSE(ZqSinaWeiboActivity().isAvailableOnDevice());
    EXPECT_FALSE(ZqMessageActivity().isAvailableOnDevice());
}

TEST_F(ZqActivityViewControllerTest, RefreshReloadsOnlyALivePage)
{
    show(ZqWebViewControllerFactory::sharedFactory().webViewOnlyControllerWithURL(pages.url(QStringLiteral("/page"))));
    ASSERT_TRUE(waitForTitle(QStringLiteral("Page")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return pages.server.requestCount(QStringLiteral("/page")) == 1; }, kPatience));
    ZqWebViewRefreshActivity refresh(browser->webView());
    auto* sheet = new ZqActivityViewController(browser, {});
    sheet->presentFromViewController(navigation);
    refresh.actionBlock()(&refresh, sheet);
    advance(std::chrono::milliseconds(450));
    ASSERT_TRUE(testsupport::waitUntil([&] { return pages.server.requestCount(QStringLiteral("/page")) == 2; }, kPatience));

    ZqWebViewRefreshActivity orphan(nullptr);
    EXPECT_EQ(orphan.webView(), nullptr);
    orphan.actionBlock()(&orphan, nullptr);
    testsupport::spinFor(std::chrono::milliseconds(200));
    EXPECT_EQ(pages.server.requestCount(QStringLiteral("/page")), 2);
}

TEST_F(ZqActivityViewControllerTest, TheBrowsersShareButtonOpensItsActions)
{
    opener->openableSchemes << QStringLiteral("googlechrome");
    show(ZqWebViewControllerFactory::sharedFactory().weiXinWebViewControllerWithURL(pages.url(QStringLiteral("/page"))));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const auto right = browser->navigationItem()->rightBarButtonItems();
        return !right.isEmpty() && right.first()->isEnabled();
    }, kPatience));
    ASSERT_TRUE(waitForTitle(QStringLiteral("Page")));
    browser->navigationItem()->rightBarButtonItems().first()->trigger();
    advance(std::chrono::milliseconds(450));
    QList<ZqActivityViewController*> sheets;
    for (UIViewController* child : navigation->childViewControllers()) {
        if (auto* sheet = dynamic_cast<ZqActivityViewController*>(child))
            sheets << sheet;
    }
    ASSERT_EQ(sheets.size(), 1);
    ZqActivityViewController* sheet = sheets.first();
    EXPECT_EQ(sheet->activities().size(), 7);
    EXPECT_EQ(sheet->activityView()->activities().size(), 5) << "the microblog and the message are not offered";
    EXPECT_EQ(sheet->height(), 417);
    EXPECT_EQ(sheet->userInfo()->text, QStringLiteral("Page"));
    EXPECT_EQ(sheet->userInfo()->subject, QStringLiteral("Page"));
    EXPECT_EQ(sheet->userInfo()->url, pages.url(QStringLiteral("/page")));
    EXPECT_EQ(sheet->userInfo()->category, 2);
    uikittest::saveGalleryImage(QStringLiteral("share-sheet.png"));
}
