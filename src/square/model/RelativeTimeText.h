#pragma once

#include <QDateTime>
#include <QString>

// The text for a time in milliseconds since 1970, relative to now in the device's calendar and
// time zone: "刚刚", "N分钟前", "N小时前", "昨天 h:mm", "前天 h:mm" (12-hour clock), "M月d日", or
// "yyyy年M月d日" for another year or a time more than 30 s ahead. Posts, comments, replies and
// messages all word their times this way.
QString relativeTimeText(double milliseconds);
// The same against the given now, in its time zone.
QString relativeTimeText(double milliseconds, const QDateTime& now);
