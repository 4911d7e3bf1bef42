#pragma once

#include <QMetaType>
#include <QString>

#include <memory>

// One friend found by the friends' local search: the friend, the friend group holding it, that
// group's name once a result row has looked it up (empty until then), and the account shown
// beside the name (the work id, else the student id).
struct FriendSearchResultInfo {
    quint64 uid = 0;
    quint64 friendgroupId = 0;
    QString subgroup;
    QString accountID;
};

using FriendSearchResultInfoPtr = std::shared_ptr<FriendSearchResultInfo>;

Q_DECLARE_METATYPE(FriendSearchResultInfoPtr)
