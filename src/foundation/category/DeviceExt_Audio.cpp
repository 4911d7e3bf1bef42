#include "foundation/category/DeviceExt.h"

#include "foundation/audio/AudioSession.h"

#include <memory>

bool canRecord()
{
    const auto session = AudioSession::current();
    if (!session->offersRecordPermissionRequest())
        return true;
    // The completion may run later, after this answer; it then only updates a flag nobody reads.
    const auto granted = std::make_shared<bool>(true);
    session->requestRecordPermission([granted](bool answer) { *granted = answer; });
    return *granted;
}

bool isHeadphone()
{
    const std::optional<QString> route = AudioSession::current()->currentRoute();
    return route && route->contains(QStringLiteral("Head"));
}
