#include "GroupBackend.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/BackendControl.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "user/core/CurUserInfo.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

GroupBackend::GroupBackend(bool keepRequestLog)
{
    devserver::DevServerOptions options;
    options.seedFile = QStringLiteral(TOVANE_UNIVERSITY_SEED);
    options.keepRequestLog = keepRequestLog;
    m_server = testsupport::startStandInBackend(m_configDir, options);
    EXPECT_NE(m_server, nullptr);
}

GroupBackend::~GroupBackend() = default;

bool GroupBackend::signIn(const QString& account, const QString& password, quint64 uid)
{
    (void)ZqBaseFileConfigManager::shareManager();
    const QString sid = testsupport::loginSession(*m_server, account, password);
    EXPECT_FALSE(sid.isEmpty()) << account.toStdString();
    if (sid.isEmpty())
        return false;
    CurUserInfo& user = CurUserInfo::instance();
    user.setQwUid(uid);
    user.setDwUnitId(testsupport::kSeedUnitId);
    user.setUserType(1);
    user.setStrSid(sid);
    return true;
}

bool GroupBackend::signInOwner()
{
    return signIn(u"T2001@1001"_s, u"tv200001"_s, testsupport::kSeedTeacherUid);
}

void GroupBackend::script(const QString& path, int status, const QJsonValue& body, int times, const QString& fault)
{
    QJsonObject request{{u"path"_s, path}, {u"status"_s, status}, {u"body"_s, body}, {u"times"_s, times}};
    if (!fault.isEmpty())
        request.insert(u"fault"_s, fault);
    testsupport::BackendControl(m_server->controlUrl()).post(u"/control/script"_s, request);
}
