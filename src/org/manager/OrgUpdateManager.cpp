#include "org/manager/OrgUpdateManager.h"

#include "org/manager/ClassUpdateManager.h"
#include "org/manager/OrgUnitIntf.h"

#include "user/core/CurUserInfo.h"

namespace {

constexpr std::int64_t kStaffUserType = 1;

} // namespace

bool OrgUpdateManager::updateUnitAllInfo(std::uint32_t unitId)
{
    const bool departments = CurUserInfo::instance().userType() == kStaffUserType
                                 ? OrgUnitIntf::getInstance().updateUnitDeptInfo(unitId)
                                 : doUnitInfo(unitId);
    ClassUpdateManager classes;
    const bool classTree = classes.updateClass();
    return departments || classTree;
}
