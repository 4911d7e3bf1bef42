#pragma once

#include "im/model/IMReceivedPacket.h"

#include <QList>

namespace im {

// The typed contents of group messages and notices, by content type.

// Types 0 (chat), 2 (headline) and 100 (application message).
struct IMGroupN2CMsgChat : IMGroupN2CMsgContent {
    IMUserPointID sender_ptid;
    IMText sender_point_desc;
    IMText content;
};

// Type 1.
struct IMGroupN2CMsgFile : IMGroupN2CMsgContent {
    IMUserPointID sender_ptid;
    IMText sender_point_desc;
    IMText filesession;
    quint8 filetype = 0;
    quint8 filecompression = 0;
    IMText filename;
    quint64 filesize = 0;
    IMText filehash;
    IMText fileowner;
    IMText filekey;
    IMText autio_duration;
};

// Type 4: a file shared on the group's disk.
struct IMGroupN2CMsgShareFile : IMGroupN2CMsgContent {
    IMUserPointID sender_ptid;
    IMText sender_point_desc;
    IMText filename;
    quint64 filesize = 0;
    IMText filekey;
    quint32 uploadtime = 0;
};

// Type 97.
struct IMGroupN2CMsgUploadFinished : IMGroupN2CMsgContent {
    IMUserPointID sender_ptid;
    IMText sender_point_desc;
    IMText content;
};

// Type 10002.
struct IMGroupN2CMsgGroupTransfered : IMGroupN2CMsgContent {
    quint64 uid_transfered_from = 0;
    quint64 uid_transfered_to = 0;
};

// Type 10003: the changed group information as sent.
struct IMGroupN2CMsgGroupInfoChange : IMGroupN2CMsgContent {
    IMText groupInfoChange;
};

// Type 10004.
struct IMGroupN2CMsgUserQuit : IMGroupN2CMsgContent {
    QList<quint64> uids;
};

// Types 10005 (added) and 10006 (removed).
struct IMGroupN2CMsgUserAdded : IMGroupN2CMsgContent {
    quint64 op_uid = 0;
    QList<quint64> uids;
};

// Type 10007: a join request to approve.
struct IMGroupN2CMsgToApprove : IMGroupN2CMsgContent {
    quint16 approval_type = 0;
    IMText approval_msg;
    QList<quint64> uids;
};

// Type 10008: the result of a join request.
struct IMGroupN2CMsgApproved : IMGroupN2CMsgContent {
    quint16 approval_type = 0;
    quint8 approval_result = 0;
    IMText approval_reason;
    QList<quint64> uids;
};

struct IMGroupN2CMsgAuthorityRoleUpdatedDesc {
    quint16 role = 0;
    QList<quint64> uids;
};

// Type 10009.
struct IMGroupN2CMsgAuthorityRoleUpdated : IMGroupN2CMsgContent {
    quint64 op_uid = 0;
    QList<IMGroupN2CMsgAuthorityRoleUpdatedDesc> roles;
};

} // namespace im
