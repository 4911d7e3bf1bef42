#pragma once

#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/net/CurWeiboInfo.h"

#include "WeiboTestConfig.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "loopback_http/LoopbackHttpServer.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "UserStoreEnvironment.h"

#include "testsupport/Wait.h"

#include <QJsonObject>

// A logged-in microblog user with the social database set up and the session's requests going
// to a recording server at the host's root, which answers {} to what no route takes.
class WeiboStoreServerTest : public UserStoreEnvironment {
protected:
    explicit WeiboStoreServerTest(quint64 uid)
        : UserStoreEnvironment(uid, &WeiboInterfaceInstance::registerInterface, InterfaceFactory::kWeiboInterface)
    {
    }
    void SetUp() override
    {
        UserStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
        ASSERT_TRUE(recorder.listen());
        recorder.setFallback([](const loopback_http::HttpRequest&) {
            return loopback_http::HttpResponse::json(QJsonObject{});
        });
        ASSERT_TRUE(weibo_test::useMicroblogHost(configDir.path(), recorder.baseUrl().toString(), deploymentSettings));
        CurUserInfo::instance().setStrSid(QStringLiteral("sid-1"));
        CurWeiboInfo::instance().createAllCache();
    }
    void TearDown() override
    {
        // Stored writes finish before the databases close.
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        CurWeiboInfo::instance().clearAllCache();
        UserStoreEnvironment::TearDown();
    }

    testsupport::TempDir configDir;
    loopback_http::LoopbackHttpServer recorder;
    // The deployment's Settings.plist; a fixture sets it before SetUp.
    QVariantMap deploymentSettings;
};
