#pragma once

#include "group/core/GroupInfo.h"

#include <QHash>

#include <memory>
#include <mutex>

// The application centre's service, one per process. Today it keeps the group chats of the
// communities whose approval the user has been told of: the notice asks for the group, the
// service fetches it from the group module in the background and keeps it. Logging into the
// group on the IM link and announcing the changed group list come with the group and
// application-centre modules. Any thread.
class ApplicationCenterService : public std::enable_shared_from_this<ApplicationCenterService> {
public:
    static std::shared_ptr<ApplicationCenterService> instance();

    // Answers at once; on the default global queue (counted) asks the group module for the
    // group's record and keeps it when the answer is 200 with a record.
    void getCommunityGroupInfoWithGid(quint64 gid);
    // A group fetched so far; nothing before its fetch has succeeded.
    GroupInfoPtr communityGroupInfo(quint64 gid) const;

private:
    void fetchCommunityGroup(quint64 gid);

    mutable std::mutex m_mutex;
    QHash<quint64, GroupInfoPtr> m_communityGroups; // guarded by m_mutex
};
