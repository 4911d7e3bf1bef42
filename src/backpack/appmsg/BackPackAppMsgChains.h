#pragma once

#include <QtGlobal>

// The backpack's chains of application-message cell handlers: rankings (type 10, ending in the
// application centre's base), flowers (11) and received items (19).
namespace backpack_app_msg {

inline constexpr quint32 kRankingAppType = 10;
inline constexpr quint32 kFlowerAppType = 11;
inline constexpr quint32 kExistItemAppType = 19;

// Installs the three chains; called once at start-up.
void installBackPackAppMsgChains();

} // namespace backpack_app_msg
