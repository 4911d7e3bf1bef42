#pragma once

#include "devserver/core/DevServer.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"

#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The stand-in backend in-process with the generated 2,000-student university, keeping every
// request it serves, the client configured for it, the seeded teacher signed in and the
// organisation request manager made.
class OrgBackendTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the block on a thread of its own and waits (the synchronous requests refuse the main
    // thread).
    static void inBackground(const std::function<void()>& block);
    void control(const QString& path, const QJsonObject& body);
    // Scripts the next `times` replies of the path on the services' port.
    void script(const QString& path, int status, const QJsonValue& body, int times = 1, const QString& fault = {});
    // The queries of the requests served on the path, in order.
    QList<QUrlQuery> queries(const QString& path) const;
    devserver::DevServer& server() { return *m_server; }

    testsupport::TempSandbox m_sandbox;
    testsupport::TempDir m_configDir;
    std::shared_ptr<devserver::DevServer> m_server;
};
