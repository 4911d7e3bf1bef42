#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

class UIViewController;

// What the friend and follow lists share. Main thread.
namespace sns_detail {

// The status of an event that reports success.
constexpr std::int64_t kStatusOk = 200;

// The lists' background behind their rows and empty states.
inline QColor listBackground()
{
    return QColor(241, 239, 239);
}

// Pushes the user's home page (titled with the name) from the controller, animated; nothing
// without the home-page module.
void pushPeopleHome(UIViewController* from, std::uint64_t uid, const QString& name);

} // namespace sns_detail
