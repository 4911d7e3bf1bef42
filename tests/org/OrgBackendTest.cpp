#include "OrgBackendTest.h"

#include "org/manager/BaseOrgUpdateManager.h"

#include "testbackend/StandInBackendTest.h"
#include "testsupport/BackendControl.h"

#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"

#include <QJsonArray>

#include <thread>

void OrgBackendTest::SetUp()
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    devserver::DevServerOptions options;
    options.seedFile = QStringLiteral(TOVANE_UNIVERSITY_SEED);
    options.keepRequestLog = true;
    m_server = testsupport::startStandInBackend(m_configDir, options);
    ASSERT_NE(m_server, nullptr);
    ASSERT_FALSE(testsupport::signInSeededTeacher(*m_server).isEmpty());
    BaseOrgUpdateManager::instance()->createOrgRequestManager();
}

void OrgBackendTest::TearDown()
{
    BaseOrgUpdateManager::instance()->deleteOrgRequestManager();
    CurUserInfo::instance().renewInstance();
    m_server.reset();
    platform::Bundle::setMainResourcePath({});
}

void OrgBackendTest::inBackground(const std::function<void()>& block)
{
    std::thread worker(block);
    worker.join();
}

void OrgBackendTest::control(const QString& path, const QJsonObject& body)
{
    testsupport::BackendControl(m_server->controlUrl()).post(path, body);
}

void OrgBackendTest::script(const QString& path, int status, const QJsonValue& body, int times, const QString& fault)
{
    QJsonObject request{{QStringLiteral("path"), path}, {QStringLiteral("status"), status},
                        {QStringLiteral("body"), body}, {QStringLiteral("times"), times}};
    if (!fault.isEmpty())
        request.insert(QStringLiteral("fault"), fault);
    control(QStringLiteral("/control/script"), request);
}

QList<QUrlQuery> OrgBackendTest::queries(const QString& path) const
{
    QList<QUrlQuery> found;
    for (const auto& request : m_server->requests()) {
        if (request.path() == path)
            found.append(request.query());
    }
    return found;
}
