#pragma once

#include "MessageTestEnvironment.h"

#include "devserver/core/DevServer.h"
#include "testbackend/StandInBackendTest.h"
#include "im/module/IMInterfaceInstance.h"

#include "testsupport/TempDir.h"

#include <QJsonValue>

#include <functional>
#include <memory>

// The stand-in backend's file server in-process for the media clients: the seeded teacher
// signed in, the configured file server pointing at the backend, and the IM module's interface
// object answering the clients' folders (under the sandbox's cache folder), server and session
// as after a login. The virtual clock of MessageTestEnvironment runs every time-out and pause.
class MediaBackendTest : public MessageTestEnvironment {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the block on a thread of its own while the main thread keeps handling its events
    // (where progress arrives), and returns once the block has run.
    static void inBackground(const std::function<void()>& block);

    // The next `times` replies of a backend path.
    void script(const QString& path, int status, const QJsonValue& body, int times = 1);
    int count(const QString& path) const;

    // A file of the bytes at the path (folders created); false when it could not be written.
    static bool writeFile(const QString& path, const QByteArray& bytes);
    static QByteArray readFile(const QString& path);

    testsupport::TempDir configDir;
    std::shared_ptr<devserver::DevServer> server;
    std::shared_ptr<IMInterfaceInstance> im;
};
