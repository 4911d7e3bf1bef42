#pragma once

#include <QVariantMap>

// Orders two friend-group objects by their "tagid" read as integers: -1 when the first's is
// smaller, 0 when equal, 1 when larger. A missing or unreadable id reads as 0.
int compareTag(const QVariantMap& tag, const QVariantMap& other);
