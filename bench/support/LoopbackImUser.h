#pragma once

#include <QString>

#include <functional>

namespace benchsupport {

// This process as user `uid` of an IM server on loopback at `imPort`: a client configuration
// naming that server, a network and the foreground whatever the machine says, the user's session
// and keyed databases in `folder`, and the IM service with the module's context. The caller then
// makes its message handlers and lets the service connect. Answers whether every step succeeded.
bool becomeLoopbackImUser(const QString& folder, quint16 imPort, quint64 uid, quint32 unit, const QString& sid);

// Runs the event loop until `condition` holds; false after two minutes without it.
bool waitFor(const std::function<bool()>& condition);

} // namespace benchsupport
