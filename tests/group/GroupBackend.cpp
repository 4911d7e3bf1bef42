#include "GroupBackend.h"

#include "ImClientProcess.h"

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

std::unique_ptr<ImClientProcess> GroupBackend::startOnlineClient(const QString& account, const QString& password,
                                                                quint64 uid, const QString& dataDir)
{
    const QString sid = testsupport::loginSession(server(), account, password);
    EXPECT_FALSE(sid.isEmpty()) << account.toStdString();
    if (sid.isEmpty())
        return nullptr;
    ImClientProcess::Options options;
    options.dataDir = dataDir;
    options.uid = uid;
    options.sid = sid;
    options.unit = testsupport::kSeedUnitId;
    options.config = configFile();
    auto client = std::make_unique<ImClientProcess>(options);
    const auto online = client->command(u"online"_s);
    const bool isOnline = online && !online->isEmpty() && online->at(0).value(u"online"_s).toBool();
    EXPECT_TRUE(isOnline) << client->errors().toStdString();
    return isOnline ? std::move(client) : nullptr;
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
