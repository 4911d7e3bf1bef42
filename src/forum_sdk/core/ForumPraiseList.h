#pragma once

#include "forum_sdk/core/ForumPraiseInfo.h"

#include <QList>

#include <QtGlobal>

// One page of the praises of a post or news item, in the server's order.
struct ForumPraiseList {
    quint64 total = 0; // every praise on the server
    quint64 count = 0;
    quint64 maxTimestamp = 0;
    quint64 minTimestamp = 0;
    QList<ForumPraiseInfo> praises;
};
