// The pictures of the school news as 张磊 meets them against the stand-in backend: from the news
// tab, first of the main tabs, a topic's row opens the topic's list, and each article in sight
// there opens in the in-app browser's web engine with the pictures its body asks of the
// backend's https server, whose authority the configuration adds. Every such picture comes, and
// the engine trusts the authority itself: none of its connections fails a handshake first.
#include "AppLogin.h"
#include "BackendTest.h"
#include "StderrCapture.h"
#include "UIKitTestSupport.h"
#include "WebEngineForTests.h"

#include "news/controller/NewsDetailViewController.h"
#include "news/controller/NewsViewController.h"
#include "news/db/NewsCacheManager.h"
#include "news/model/NewsInfo.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "shell/browser/ZqWebView.h"
#include "shell/browser/ZqWebViewController.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace news_article_pictures {

constexpr auto kPatience = 60s;

// The web pictures of the page (http or https), once each has come or failed: [address, natural
// width] each; null while one is still on its way.
const QString kWebPictures = u"const web = Array.from(document.images).filter(i => /^https?:/.test(i.src));"
                             " web.every(i => i.complete) ? web.map(i => [i.src, i.naturalWidth]) : null"_s;

class NewsArticlePicturesEndToEndTest : public BackendTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(webEnginePreparedForTests());
        BackendTest::SetUp();
    }
    void TearDown() override
    {
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    // Logs 张磊 in; answers the news tab's list once its first page is shown.
    NewsViewController* openNewsTab()
    {
        m_delegate = std::make_unique<ZqVexoUAppDelegate>();
        m_screens = shelltest::launchToLogin(*m_delegate);
        EXPECT_TRUE(m_screens.login);
        if (!m_screens.login)
            return nullptr;
        MainTabViewController* tabs = shelltest::logIn(m_screens, u"zhanglei1"_s, u"tv100001"_s);
        EXPECT_TRUE(tabs);
        if (!tabs)
            return nullptr;
        tabs->setSelectedIndex(0);
        m_news = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
        return shown<NewsViewController>([](NewsViewController* list) { return list->contentTableView()->numberOfRowsInSection(0) >= 20; });
    }

    // The screen of that type on top of the news tab once it takes a finger and `ready` holds.
    template<typename Screen>
    Screen* shown(const std::function<bool(Screen*)>& ready)
    {
        Screen* screen = nullptr;
        const bool found = m_news && testsupport::waitUntil([&] {
            screen = dynamic_cast<Screen*>(m_news->topViewController());
            return screen && screen->isViewLoaded() && uikittest::takesTouches(screen->view()) && ready(screen);
        }, kPatience);
        EXPECT_TRUE(found) << typeid(Screen).name();
        return found ? screen : nullptr;
    }

    // The row of the list in sight that `wanted` picks, for a finger.
    static UITableViewCell* rowInSight(UITableView* table, const NewsInfoArrayPtr& items, const std::function<bool(const NewsInfo&)>& wanted)
    {
        for (const NSIndexPath& path : table->indexPathsForVisibleRows()) {
            UITableViewCell* cell = table->cellForRowAtIndexPath(path);
            if (path.row() < items->count() && wanted(*items->objectAtIndex(path.row())) && cell && uikittest::takesTouches(cell))
                return cell;
        }
        return nullptr;
    }

    // The page's answer to a script.
    static QVariant evaluate(ZqWebView* webView, const QString& script)
    {
        // The answer may come after a failed wait: it must find its place alive.
        const auto answer = std::make_shared<std::optional<QVariant>>();
        webView->evaluateJavaScript(script, [answer](const QVariant& value) { *answer = value; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return answer->has_value(); }, kPatience));
        return answer->value_or(QVariant());
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    UINavigationController* m_news = nullptr; // the news tab's stack, owned by the main tab bar
};

TEST_F(NewsArticlePicturesEndToEndTest, AnArticlesPicturesComeThroughTheConfiguredAuthority)
{
    StderrCapture engineLog;
    NewsViewController* list = openNewsTab();
    ASSERT_TRUE(list);
    UITableViewCell* topicRow = rowInSight(list->contentTableView(), NewsCacheManager::instance().newsInfoCache(),
                                           [](const NewsInfo& item) { return !item.topicId.isEmpty(); });
    ASSERT_TRUE(topicRow) << "a topic's article in sight on the news tab";
    uikittest::tapView(topicRow);
    NewsViewController* topic = shown<NewsViewController>([list](NewsViewController* shownList) {
        return shownList != list && shownList->contentTableView()->numberOfRowsInSection(0) > 0;
    });
    ASSERT_TRUE(topic);

    // The topic's list may show its rows before its articles are laid out in sight.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return rowInSight(topic->contentTableView(), NewsCacheManager::instance().topicNewsCache(),
                          [](const NewsInfo& item) { return item.type == NewsInfo::TypeArticle; });
    }, kPatience)) << "an article of the topic in sight";
    int pictures = 0;
    for (int opened = 0;; ++opened) {
        // The articles in sight, one after the other.
        int seen = 0;
        UITableViewCell* row = rowInSight(topic->contentTableView(), NewsCacheManager::instance().topicNewsCache(),
                                          [&](const NewsInfo& item) { return item.type == NewsInfo::TypeArticle && seen++ == opened; });
        if (!row)
            break;
        SCOPED_TRACE(opened);
        uikittest::tapView(row);
        auto* article = shown<NewsDetailViewController>([](NewsDetailViewController* page) { return page->webViewHeight() > 0; });
        ASSERT_TRUE(article);
        ZqWebView* webView = article->newsWebViewController()->webView();
        ASSERT_TRUE(webView);
        QVariantList shownPictures;
        EXPECT_TRUE(testsupport::waitUntil([&] {
            const QVariant answer = evaluate(webView, kWebPictures);
            shownPictures = answer.toList();
            return !answer.isNull();
        }, kPatience));
        for (const QVariant& picture : std::as_const(shownPictures)) {
            const QVariantList addressAndWidth = picture.toList();
            ASSERT_EQ(addressAndWidth.size(), 2);
            EXPECT_TRUE(addressAndWidth.at(0).toString().startsWith(u"https://"_s)) << addressAndWidth.at(0).toString().toStdString();
            EXPECT_GT(addressAndWidth.at(1).toInt(), 0) << addressAndWidth.at(0).toString().toStdString() << " did not come";
            ++pictures;
        }
        ASSERT_TRUE(uikittest::tapWhenTouchable(article->navigationHeader()->leftButton(), kPatience));
        ASSERT_TRUE(shown<NewsViewController>([topic](NewsViewController* shownList) { return shownList == topic; }));
    }
    EXPECT_GE(pictures, 1) << "the topic's articles in sight show pictures of the backend";
    const QString log = engineLog.text();
    EXPECT_FALSE(log.contains(u"CertVerifyProcBuiltin"_s)) << log.toStdString();
    EXPECT_FALSE(log.contains(u"net_error -202"_s)) << log.toStdString();
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
}

} // namespace news_article_pictures
