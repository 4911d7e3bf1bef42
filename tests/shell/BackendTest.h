#pragma once

#include "devserver/core/DevServer.h"

#include "testsupport/TempDir.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

// The stand-in backend in-process on free ports, the client's configuration pointing at it
// (before anything reads the configuration) and its CA trusted; the bundle is the built
// resources.
class BackendTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Scripts the release service's JSON reply.
    void scriptRelease(int status, const QJsonObject& body);
    // How many requests the backend's path has had.
    int requestCount(const QString& path);

    testsupport::TempDir m_state;
    std::unique_ptr<devserver::DevServer> m_server;
};
