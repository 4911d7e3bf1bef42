#pragma once

#include "org/OrgInterfaceInstance.h"

#include <QVariant>

#include <optional>

// The organisation module object of the university the application serves: creating it
// installs the university's update manager, tree loader and first-run guide check; it adds the
// class service's look-ups (a student's record, a class, the passport photo, recommendations)
// and the names of the departments above a staff member. The class-service operations block on
// the network (background threads only) and work between login and logout.
class TovaneUnvOrgInterface : public OrgInterfaceInstance {
public:
    using ErrorOut = std::optional<platform::Error>*;

    // Registers the creator of this object for the organisation slot, unless one is registered.
    static void registerInterface(InterfaceFactory& registry);

    TovaneUnvOrgInterface();

    // True when the student has not been through the first-run guide: the record's "wizard" is
    // false, absent or null. False, with the request's error, when the record cannot be had.
    bool isGuideForStudentWithUid(std::uint64_t uid, ErrorOut error) const;
    std::optional<QVariant> getStudentInfoWithUid(std::uint64_t uid, ErrorOut error) const;
    std::optional<QVariantMap> studentInfoOfUid(quint64 uid) const override;
    ClassInfoPtr getClassInfoWithClassid(std::uint32_t classId, ErrorOut error) const;
    void saveAllDeptUser(const QList<DeptUserPtr>& members) const;
    QString getStudentPassportUrl(std::uint64_t uid, int imageSpec) const;
    std::optional<QVariantList> getStudnetFriendRecommendListWithCurPage(int page, int size, ErrorOut error) const;
    // The department two levels above the user's own; "" when one on the way is missing.
    QString getCompanyNameByUid(std::uint64_t uid) const;
    // The department one level above the user's own; "" when one on the way is missing.
    QString getDepartmentNameByUid(std::uint64_t uid) const;
    // Staff: their department; a student: their class; a parent: the guarded student's class.
    QString getOrgNameByUserInfo(const DetailUserInfoPtr& info) override;
};
