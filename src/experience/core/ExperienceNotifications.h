#pragma once

#include <QString>

// The points notifications on the default notification centre.

// The current user's fresh points after a sign-in or a claim; object: the UserLevelInfo.
inline const QString ChangeSignInUserInfoByGetScore = QStringLiteral("ChangeSignInUserInfoByGetScore");
// The user's experience may have changed (the earn-points screen went away); no object.
inline const QString Notification_Experience_Changed = QStringLiteral("Notification_Experience_Changed");
// A task reward was claimed; object: the fresh UserLevelInfo.
inline const QString NotificationGetMoreScore = QStringLiteral("NotificationGetMoreScore");
