#pragma once

#include "testbackend/StandInBackendTest.h"

#include <QJsonObject>

// The stand-in backend with its CA trusted and the artwork's pictures on the image search path,
// as the program's entry point sets them.
class BackendTest : public testsupport::StandInBackendTest {
protected:
    void SetUp() override;

    // Scripts the release service's JSON reply.
    void scriptRelease(int status, const QJsonObject& body);
    // How many requests the backend's path has had.
    int requestCount(const QString& path) { return count(path); }
};
