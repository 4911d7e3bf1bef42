#pragma once

#include <QMetaType>
#include <QString>

#include <memory>

// One friend found by the friends' local search: the friend, the friend group holding it and the
// account shown beside the name (the work id, else the student id).
struct FriendSearchResultInfo {
    quint64 uid = 0;
    quint64 friendGroupId = 0;
    QString accountId;
};

using FriendSearchResultInfoPtr = std::shared_ptr<FriendSearchResultInfo>;

Q_DECLARE_METATYPE(FriendSearchResultInfoPtr)
