#pragma once

#include "weibo/net/CurWeiboInfo.h"

#include "user/core/CurUserInfo.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"

// 张磊 (2021110101, uid 100001) logged in at the stand-in backend, whose relative microblog
// routes answer under "api", with the session's caches and manager made.
class WeiboBackendTest : public testsupport::StandInBackendTest {
protected:
    static constexpr quint64 kStudentUid = 100001;

    devserver::DevServerOptions backendOptions() const override
    {
        devserver::DevServerOptions options;
        options.microblogPath = QStringLiteral("api");
        return options;
    }
    void SetUp() override
    {
        StandInBackendTest::SetUp();
        ASSERT_FALSE(signInTeacher().isEmpty()) << "reads the configuration, trusting the backend";
        const QString sid =
            testsupport::loginSession(server(), QStringLiteral("2021110101@1001"), QStringLiteral("tv100001"));
        ASSERT_FALSE(sid.isEmpty());
        CurUserInfo::instance().setQwUid(kStudentUid);
        CurUserInfo::instance().setStrSid(sid);
        CurWeiboInfo::instance().createAllCache();
    }
    void TearDown() override
    {
        CurWeiboInfo::instance().clearAllCache();
        StandInBackendTest::TearDown();
    }
};
