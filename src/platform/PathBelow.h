#pragma once

#include <QString>

namespace platform {

// `relative` as a path inside `folder`, cleaned. A leading "/" does not make it absolute: the
// phone platform's path joining keeps such a folder ("/Tovane/loginFailReport") below the one it
// is joined to, and so does this. A path that climbs out of `folder` with ".." gives the empty
// text, so nothing is written outside the folder. An empty `relative` gives the folder itself; an empty
// `folder` gives the empty text.
QString pathBelow(const QString& folder, const QString& relative);

} // namespace platform
