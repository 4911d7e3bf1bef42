#pragma once

#include <QString>

#include <cstdint>

class UIViewController;

namespace sns_detail {

// Pushes the user's home page (titled with the name) from the controller, animated; nothing
// without the home-page module.
void pushPeopleHome(UIViewController* from, std::uint64_t uid, const QString& name);

} // namespace sns_detail
