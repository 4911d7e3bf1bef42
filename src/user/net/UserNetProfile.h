#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// The fields of a user's profile record that the profile notices read and change; the user
// module's record converts to and from it. The profile-change event (3900) carries a list of
// these.
struct UserNetProfile {
    quint64 uid = 0;
    QString strNickName;
    QString strSign;
    quint32 dwSysAvatar = 0;    // the built-in avatar's number; 0 for a picture of their own
    quint32 dwAvatarChange = 0; // when the avatar last changed (server time)
    bool bIsNeedUpdateAvatar = false;
};

Q_DECLARE_METATYPE(UserNetProfile)
Q_DECLARE_METATYPE(QList<UserNetProfile>)
