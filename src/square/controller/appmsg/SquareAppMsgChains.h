#pragma once

#include <QtGlobal>

namespace square_app_msg {

// The application types of the square's notices: communities (application 11, code "1113") and
// teams (application 45, code "5061").
inline constexpr quint32 kCommunityAppType = 25;
inline constexpr quint32 kTeamAppType = 26;

// Installs the cell-handler chains of both applications' message screens: creation result, join
// request and join result for communities; the creation result alone for teams.
void installSquareAppMsgChains();

} // namespace square_app_msg
