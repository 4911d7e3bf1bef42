#pragma once

#include "group/core/GroupInfo.h"

#include <QHash>
#include <QList>

#include <functional>
#include <memory>
#include <mutex>

struct AppInfo;
struct AppTypeInfo;
struct AppSection;

// The application centre's service. Any thread.
//
// The community group fetch is what the messages ask of the application centre, so it is
// defined in this small library below them: the community notices call
// getCommunityGroupInfoWithGid() on the shared instance. The application centre installs what
// follows a successful fetch (setCommunityGroupInstaller) at start-up; until then the group is
// only kept here.
//
// The section builders of the application list are defined in the application centre's own
// library (tovane::app_center, which stores and downloads the menu); only code that links it
// calls them. The list screen owns an instance of its own for them.
class ApplicationCenterService : public std::enable_shared_from_this<ApplicationCenterService> {
public:
    using AppInfoList = QList<std::shared_ptr<AppInfo>>;
    using AppTypeList = QList<std::shared_ptr<AppTypeInfo>>;
    using SectionList = QList<std::shared_ptr<AppSection>>;
    using SectionsBlock = std::function<void(const SectionList& sections)>;
    // Runs on a global queue (counted) with a group fetched with status 200.
    using CommunityGroupInstaller = std::function<void(const GroupInfoPtr& group)>;

    static std::shared_ptr<ApplicationCenterService> instance();

    // Answers at once; on the default global queue (counted) asks the group module for the
    // group's record and, when the answer is 200 with a record, keeps it and hands it to the
    // installer.
    void getCommunityGroupInfoWithGid(quint64 gid);
    // A group fetched so far; nothing before its fetch has succeeded.
    GroupInfoPtr communityGroupInfo(quint64 gid) const;
    static void setCommunityGroupInstaller(CommunityGroupInstaller installer);

    // The sections from the store, counts fetched first when asked; the block runs on the
    // main queue (skipped when empty).
    void getAppInfoListFromDBWithCompleteBlock(SectionsBlock complete, bool needUpdateMsgCount);
    // Downloads the menu and its types; when both succeed replaces the stored copy (one
    // transaction) and hands the sections with counts to `success`, else calls `failure` with
    // the stored copy kept. Both on the main queue.
    void getAppInfoListFromNetWithSuccess(SectionsBlock success, std::function<void()> failure);
    // The visible applications (counts fetched when asked) followed by the program's own
    // (CurLocalAppList, which replace a platform record of the same id and code), grouped by
    // menu type. Blocks on the count requests: not on the main thread when counting.
    SectionList makeUpAppSectionListForUIByAppInfoArray(const AppInfoList& apps, const AppTypeList& types,
                                                        bool isNeedUpdateMsgCount);
    // Sets the unread counts of the records from the platform: one request per application id
    // with all its codes, one after the other. Blocks: not on the main thread.
    void updateMsgCountByAppInfoArray(const AppInfoList& apps);
    // One section per menu type with applications, in the types' order, then "其它应用" for the
    // applications without a menu type; applications of an unknown type are left out.
    static SectionList combineAppInfoArray(const AppInfoList& apps, const AppTypeList& types);

    static inline const QString kOtherSectionTitle = QStringLiteral("其它应用");

private:
    void fetchCommunityGroup(quint64 gid);

    mutable std::mutex m_mutex;
    QHash<quint64, GroupInfoPtr> m_communityGroups; // guarded by m_mutex
};
