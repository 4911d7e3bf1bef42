#include "devserver/im/ImConnectionInfo.h"

namespace devserver::im {

QString ImConnectionInfo::stageName(Stage stage)
{
    switch (stage) {
    case Stage::Connected: return QStringLiteral("connected");
    case Stage::Verified: return QStringLiteral("verified");
    case Stage::LoggedIn: return QStringLiteral("logged-in");
    case Stage::Retired: return QStringLiteral("retired");
    }
    return {};
}

} // namespace devserver::im
