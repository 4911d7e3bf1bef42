// The browser when its engine's plugin cannot be loaded: a suite of its own, so its process has
// not loaded the engine before it hides the plugin.
#include "BrowserTestSupport.h"

#include "shell/browser/ZqRefreshOverlayView.h"
#include "shell/browser/detail/ZqWebEngineInterface.h"

#include "platform/Log.h"
#include "testsupport/LogRecorder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace browsertest;

namespace {

class ZqWebEngineUnavailableTest : public BrowserTest {
protected:
    static void SetUpTestSuite() { QCoreApplication::removeLibraryPath(QStringLiteral(TOVANE_WEBENGINE_PLUGIN_DIR)); }
};

TEST_F(ZqWebEngineUnavailableTest, EveryLoadFailsIntoTheReloadOverlay)
{
    testsupport::LogRecorder log;
    auto* shown = new ZqWebViewController(pages.url(QStringLiteral("/page")));
    auto decorator = std::make_unique<RecordingDecorator>(&events);
    RecordingDecorator* recorder = decorator.get();
    decorator->setController(shown);
    shown->setDecoratorController(std::move(decorator));
    show(shown);

    ASSERT_TRUE(testsupport::waitUntil([&] { return events.contains(QStringLiteral("d:fail")); }, kPatience));
    EXPECT_FALSE(browser->refreshOverlayView()->isHidden());
    ASSERT_TRUE(recorder->lastError);
    EXPECT_EQ(recorder->lastError->code, zq_web_engine::kEngineUnavailable);
    EXPECT_TRUE(log.contains(platform::log::Level::Error, QStringLiteral("the web engine cannot be loaded")));
    EXPECT_EQ(pages.server.requestCount(QStringLiteral("/page")), 0);
}

} // namespace
