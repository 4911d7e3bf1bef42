#pragma once

#include <QString>
#include <QVariant>

// Whether a join date belongs to this year's intake: not earlier than the school's entrance
// date. Both dates are compared as wall-clock moments of the device's time zone (each shifted
// by the zone's offset from GMT at that moment).
namespace welcome_join_date {

// The user-defaults key of the current unit's and user's cached entrance date.
QString entranceCacheKey();

// The check against the server's entrance date of the current user's unit, cached for a day
// per unit and user ({"entranceDate", "updateTime"}): a fresh entry answers without a request,
// an older one or none asks the server and waits (so never on the main thread). When the
// server answers nothing, a stale entry still decides and stays as it was; with no entry at
// all the configured entrance date does. A join date is seconds since 1970, as a number or
// decimal text; a missing one is 0.
bool isThisYearsJoinDate(const QVariant& joinDate);

// The check against the configured entrance date ("entrancetime_year", "_month", "_day" of
// "WELCOME_NEW_API_URL", 00:00 in the device's time zone), the join date not shifted.
bool isJoinDateFromConfiguredEntrance(const QVariant& joinDate);

} // namespace welcome_join_date
