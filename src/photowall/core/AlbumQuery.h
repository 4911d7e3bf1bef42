#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The identity every album request and picture address carries: the album session ("sid"), the
// application ("app"), the unit ("unitid"), the album code ("appcode") and the API type "u", of
// the current user and the configuration, as plain (not yet encoded) values. Any thread.
namespace album_query {
QList<QPair<QString, QString>> identity();
} // namespace album_query
