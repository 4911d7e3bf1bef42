#pragma once

#include "devserver/core/DevServer.h"

#include "testsupport/TempDir.h"

#include <memory>

namespace testsupport {

// The stand-in backend for a module's tests, started in-process on free ports, and the
// client's configuration for it (SysConfig.plist, with the Settings.plist that names its CA
// beside it) written to `folder`/config and chosen for this process. Call it before anything
// reads the configuration; the first read then trusts the backend's CA (a test of an
// untrusted server edits Settings.plist first). Fails the running test and answers nothing
// when the backend cannot start or the configuration cannot be written. The options choose
// the seed and the request log; their state folder is the backend's own.
//
// The process reads its configuration once, so a process that runs several cases keeps one
// backend for all of them: the first case's call starts it, with its state (its test CA) in a
// folder that lives until the process quits, and each later case's call puts it back to a
// fresh start from that case's options (DevServer::reset) on the same ports. Letting go of
// the answer then leaves it running for the next case. Options that would give another
// client configuration (another microblog path, other security-centre constants) cannot
// share it: the call fails the test, naming what differs. A process that runs one case gets
// a backend of its own, which stops when the case lets it go.
std::shared_ptr<devserver::DevServer> startStandInBackend(const TempDir& folder,
                                                          devserver::DevServerOptions options = {});

// Logs the account ("T2001@1001", ...) in at the backend's passport service and answers the new
// session id, empty when the login fails. The request runs on a thread of its own (the
// synchronous client refuses the main thread), which the calling thread waits for.
QString loginSession(const devserver::DevServer& server, const QString& account, const QString& password);

} // namespace testsupport
