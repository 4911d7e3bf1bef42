// The photo browser against the stand-in backend: a seeded person's show picture, asked for
// with the session, loads with its progress ring; while the backend answers 404 for it, it is
// tried three times and the page keeps its thumbnail.
#include "PhotoFixtures.h"
#include "UiFrameworkTest.h"

#include "ui_framework/image/ImageLoader.h"
#include "ui_framework/photo/MultiPhotoViewController.h"
#include "ui_framework/photo/PhotoRecord.h"
#include "ui_framework/photo/ZoomView.h"
#include "ui_framework/view/ZqCircleProgressView.h"
#include "user/core/CurUserInfo.h"


#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/BackendControl.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

using namespace uiframeworktest;
using namespace std::chrono_literals;

namespace {

// A seeded colleague of the teacher who logs in (devserver/seed/demo.json), with a show picture.
constexpr std::uint64_t kColleagueWithShowUid = 200003;

class PhotoBrowserBackendTest : public UiFrameworkTest {
protected:
    void SetUp() override
    {
        UiFrameworkTest::SetUp();
        m_server = testsupport::startStandInBackend(m_configDir);
        ASSERT_NE(m_server, nullptr);
        ASSERT_FALSE(testsupport::signInSeededTeacher(*m_server).isEmpty());
        // As the user module does at login: the session goes with pictures of the platform's
        // own host only.
        ImageLoader::sharedManager().setHeadersFilter([host = m_server->baseUrl().host()](const QUrl& url, const auto& fields) {
            return url.host() == host ? CurUserInfo::instance().sessionCookieProperties(fields) : fields;
        });

        navigation = showNavigation(&root);
    }
    void TearDown() override
    {
        window->setRootViewController(nullptr);
        ImageLoader::sharedManager().setHeadersFilter({});
        m_server.reset();
        UiFrameworkTest::TearDown();
    }

    QUrl showPictureUrl() const
    {
        QUrl url = m_server->baseUrl();
        url.setPath(QStringLiteral("/show"));
        url.setQuery(QStringLiteral("uid=%1&size=f1").arg(kColleagueWithShowUid));
        return url;
    }
    int showAsks() const { return testsupport::BackendControl(m_server->controlUrl()).count(QStringLiteral("/show")); }

    ZoomView* openOnShowPicture(const PhotoRecordPtr& thumb)
    {
        auto* browser = MultiPhotoViewController::initWithImage({PhotoRecord::photoWithURL(showPictureUrl())}, {thumb}, 4, {});
        navigation->pushViewController(browser, false);
        advance(50ms);
        for (ZoomView* page : browser->visiblePages())
            if (page->index() == 0)
                return page;
        ADD_FAILURE() << "no page for the photo";
        return nullptr;
    }

    testsupport::TempSandbox m_sandbox;
    testsupport::TempDir m_configDir;
    std::shared_ptr<devserver::DevServer> m_server;
    UIViewController* root = nullptr;             // owned by the navigation
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(PhotoBrowserBackendTest, AShowPictureLoadsWithItsProgressRing)
{
    const auto thumb = PhotoRecord::photoWithImage(plainImage(64, 64, Qt::darkGreen));
    ZoomView* page = openOnShowPicture(thumb);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->imageView()->image().isSameImage(thumb->underlyingImage())); // until it comes
    ASSERT_TRUE(waitAdvancing([&] {
        return !page->imageView()->image().isSameImage(thumb->underlyingImage()) && !page->imageView()->image().isNull();
    }));
    const UIImage shown = page->imageView()->image();
    EXPECT_GT(shown.size().width(), 64);
    // The ring followed the download to its end and went away with the photo.
    EXPECT_DOUBLE_EQ(page->prog(), 1.0);
    EXPECT_TRUE(page->hud()->isHidden());
    EXPECT_EQ(showAsks(), 1);
}

TEST_F(PhotoBrowserBackendTest, AShowPictureAnswered404IsTriedThreeTimesAndKeepsItsThumbnail)
{
    testsupport::BackendControl(m_server->controlUrl())
        .post(QStringLiteral("/control/script"),
              QJsonObject{{QStringLiteral("path"), QStringLiteral("/show")}, {QStringLiteral("status"), 404},
                          {QStringLiteral("times"), 100}, {QStringLiteral("body"), QJsonObject{{QStringLiteral("msg"), QStringLiteral("gone")}}}});
    const auto thumb = PhotoRecord::photoWithImage(plainImage(64, 64, Qt::darkGreen));
    ZoomView* page = openOnShowPicture(thumb);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitAdvancing([&] { return showAsks() >= 3; }));
    // No further tries however long the page stays.
    for (int i = 0; i < 30; ++i)
        advance(200ms);
    testsupport::spinFor(500ms);
    EXPECT_EQ(showAsks(), 3);
    EXPECT_TRUE(page->imageView()->image().isSameImage(thumb->underlyingImage()));
}

} // namespace
