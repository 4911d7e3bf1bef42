#pragma once

#include "RatioMain.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace benchsupport {

// This process as user `uid` of an IM server on loopback at `imPort`: a client configuration
// naming that server, a network and the foreground whatever the machine says, the user's session
// and keyed databases in `folder`, and the IM service with the module's context. The caller then
// makes its message handlers and lets the service connect. Answers whether every step succeeded.
bool becomeLoopbackImUser(const QString& folder, quint16 imPort, quint64 uid, quint32 unit, const QString& sid);

// Runs the event loop until `condition` holds; false after two minutes without it.
bool waitFor(const std::function<bool()>& condition);

// Logs the IM service in and waits until `arrived` holds; false when it never does.
bool logInUntil(const std::function<bool()>& arrived);
// Ends the round's IM link and waits until the service is offline, so the next round's login
// starts from scratch.
void logOut();

// A benchmark's one set-up (an IM server and this process as its user), made on first use and
// ended by runLoopbackImBenchmarks while the application still runs: the server's queue thread
// answers its last block only then.
template <typename Setup>
std::unique_ptr<Setup>& loopbackSetupSlot()
{
    static std::unique_ptr<Setup> instance;
    return instance;
}

template <typename Setup>
Setup& loopbackSetup()
{
    std::unique_ptr<Setup>& slot = loopbackSetupSlot<Setup>();
    if (!slot)
        slot = std::make_unique<Setup>();
    return *slot;
}

// Runs the registered benchmarks and their ratios in an offscreen application with logging at
// errors only, then ends the IM link, the databases and the set-up, in that order.
int runLoopbackImBenchmarks(int argc, char** argv, const std::vector<Ratio>& ratios, const std::function<void()>& endSetup);

template <typename Setup>
int runLoopbackImBenchmarks(int argc, char** argv, const std::vector<Ratio>& ratios)
{
    return runLoopbackImBenchmarks(argc, argv, ratios, [] { loopbackSetupSlot<Setup>().reset(); });
}

} // namespace benchsupport
