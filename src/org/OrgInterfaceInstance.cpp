#include "org/OrgInterfaceInstance.h"

#include "org/controller/OrgListForSelectViewController.h"
#include "org/controller/OrgTreeViewController.h"
#include "org/manager/BaseOrgUpdateManager.h"
#include "org/store/ClassDao.h"
#include "org/store/DeptDao.h"
#include "org/store/OrgDao.h"
#include "org/store/OrgVersionDao.h"
#include "org/tree/BaseOrgLoadManager.h"
#include "org/view/OrgSearchResultCellHandler.h"

#include "user/core/CurUserInfo.h"

#include "uikit/UIViewController.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/DispatchQueue.h"

#include <chrono>
#include <limits>

namespace {

constexpr std::chrono::seconds kRefreshDelayAfterOnline{5};

} // namespace

void OrgInterfaceInstance::handleNotifyDidLogin()
{
    const auto manager = BaseOrgUpdateManager::instance();
    manager->createOrgRequestManager();
    manager->initData();
}

void OrgInterfaceInstance::handleNotifyWillLogout()
{
    // Before the logout waits for the counted work: a refresh asked for and not due yet is not
    // left to run past the session (at a program's exit, into the statics being destroyed).
    m_onlineRefresh.stop();
}

void OrgInterfaceInstance::handleNotifyDidLogout()
{
    m_onlineRefresh.stop();
    BaseOrgUpdateManager::instance()->deleteOrgRequestManager();
    // Searches still open after the logout rank the next user's people anew.
    OrgDao::instance().releaseMemberSearch();
}

void OrgInterfaceInstance::handleNotifyIMServiceStatusOnline()
{
    // The delay runs on the main queue, where the logout stops it, so the refresh either is
    // counted before the logout's wait begins or never starts; the refresh decides itself
    // whether one is due. Another online before then leaves the delay as it is.
    if (m_onlineRefresh.isActive())
        return;
    const std::weak_ptr<OrgInterfaceInstance> weak = weak_from_this();
    m_onlineRefresh.start(platform::DispatchQueue::main(), kRefreshDelayAfterOnline, false, [weak] {
        if (weak.expired())
            return;
        dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [weak] {
            if (const auto self = weak.lock())
                BaseOrgUpdateManager::instance()->updateOrg();
        });
    });
}

bool OrgInterfaceInstance::databaseUpdate(std::int64_t localVersion)
{
    const bool org = OrgDao::instance().databaseUpdateDao(localVersion);
    const bool classes = ClassDao::instance().databaseUpdateDao(localVersion);
    const bool depts = DeptDao::instance().databaseUpdateDao(localVersion);
    const bool versions = OrgVersionDao::instance().databaseUpdateDao(localVersion);
    return org && classes && depts && versions;
}

DeptUserInfoPtr OrgInterfaceInstance::getDeptUserByUid(quint64 uid)
{
    const DeptUserPtr member = getDeptUserRecordByUid(uid);
    if (!member)
        return nullptr;
    auto info = std::make_shared<DeptUserInfo>();
    info->qwUid = member->qwUid;
    info->dwDeptId = member->dwDeptId;
    return info;
}

DeptUserPtr OrgInterfaceInstance::getDeptUserRecordByUid(quint64 uid) const
{
    return DeptDao::instance().getDeptUserByUid(uid);
}

void OrgInterfaceInstance::searchOrgUserUids(const QString& keyword, UidsCompletion complete)
{
    auto operation = SearchOrgUserOperation::initWithKeyword(
        keyword, [complete = std::move(complete)](const auto& /*operation*/, const std::optional<QList<qint64>>& uids) {
            if (complete)
                complete(uids);
        });
    {
        // The earlier search is dropped, not cancelled: it finds itself gone and delivers nothing.
        std::lock_guard lock(m_operationMutex);
        m_operation = operation;
    }
    operation->start();
}

QString OrgInterfaceInstance::getUnitNameWithUnitid(std::uint32_t unitId) const
{
    const UnitPtr unit = OrgDao::instance().unitWithUnitId(unitId);
    return unit ? unit->strUnitName : QString();
}

std::uint32_t OrgInterfaceInstance::getUnitTypeWithUnitid(std::uint32_t unitId) const
{
    const UnitPtr unit = OrgDao::instance().unitWithUnitId(unitId);
    return unit ? unit->dwUnitType : std::numeric_limits<std::uint32_t>::max();
}

std::optional<QList<qint64>> OrgInterfaceInstance::uidsWithName(
    const QString& name, const std::function<void(const QList<qint64>&)>& complete) const
{
    if (name.isEmpty())
        return std::nullopt;
    const QList<qint64> uids = OrgDao::instance().searchOrgUserWithStrName(name);
    if (complete)
        complete(uids);
    return uids;
}

DeptPtr OrgInterfaceInstance::getDeptByGid(std::uint32_t gid) const
{
    return DeptDao::instance().getDeptByGid(gid);
}

ClassInfoPtr OrgInterfaceInstance::getClassInfoByClassId(std::uint32_t classId) const
{
    return ClassDao::instance().getClassInfoByClassId(classId);
}

QList<qint64> OrgInterfaceInstance::allUserIdInUnit(std::uint32_t unitId, std::uint32_t gender) const
{
    return OrgDao::instance().allUserIdInUnit(unitId, gender);
}

QList<qint64> OrgInterfaceInstance::getUidsByDept(std::uint32_t deptId, std::uint32_t unitId, std::uint32_t gender) const
{
    return DeptDao::instance().getUidsByDept(deptId, unitId, gender);
}

std::optional<QList<qint64>> OrgInterfaceInstance::searchUserWithKeyword(const QString& keyword, std::uint64_t sex) const
{
    // A sex beyond 32 bits names no sex: it filters everything out, as no stored sex equals it.
    if (sex > std::numeric_limits<std::uint32_t>::max())
        return keyword.isNull() ? std::nullopt : std::optional<QList<qint64>>(QList<qint64>());
    return OrgDao::instance().searchOrgUserWithKeyword(keyword, std::uint32_t(sex));
}

QList<qint64> OrgInterfaceInstance::getAllOrgUserUidsIsRand(bool random) const
{
    return OrgDao::instance().getAllOrgUserUidsIsRand(random);
}

QString OrgInterfaceInstance::getDeptNameByUid(quint64 uid) const
{
    const DeptUserPtr member = DeptDao::instance().getDeptUserByUid(uid);
    if (!member)
        return QString();
    const DeptPtr dept = DeptDao::instance().getDeptByDeptId(member->dwDeptId, member->dwUnitId);
    return dept ? dept->strDeptName : QString();
}

QList<std::pair<QVariant, DeptPtr>> OrgInterfaceInstance::getDeptsInfoByUids(const QVariantList& uids) const
{
    return DeptDao::instance().getDeptsInfoByUids(uids);
}

DeptPtr OrgInterfaceInstance::getDeptByDeptId(std::uint32_t deptId, std::uint32_t unitId) const
{
    return DeptDao::instance().getDeptByDeptId(deptId, unitId);
}

QList<qint64> OrgInterfaceInstance::getDeptUserUidsByUid(quint64 uid) const
{
    return DeptDao::instance().getDeptUserUidsByUid(uid);
}

QList<qint64> OrgInterfaceInstance::getClassmateUidsByUid(quint64 uid) const
{
    return ClassDao::instance().getClassmateUidsByUid(uid);
}

template<typename Result>
void OrgInterfaceInstance::answerLater(std::function<Result(OrgInterfaceInstance&)> lookUp,
                                       std::function<void(const Result&)> complete)
{
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low),
                           [weak = weak_from_this(), lookUp = std::move(lookUp), complete = std::move(complete)] {
                               const auto self = weak.lock();
                               if (!self)
                                   return;
                               Result result = lookUp(*self);
                               dispatch_async_counted(platform::DispatchQueue::main(),
                                                      [weak, complete, result = std::move(result)] {
                                                          if (weak.lock() && complete)
                                                              complete(result);
                                                      });
                           });
}

void OrgInterfaceInstance::getBelongNodeNameByUid(quint64 uid, std::int64_t userType,
                                                  std::function<void(const QString&)> completeBlock)
{
    answerLater<QString>(
        [uid, userType](OrgInterfaceInstance& self) {
            if (std::uint64_t(userType) > 1)
                return self.getClassNameByUid(uid);
            const QString dept = self.getDeptNameByUid(uid);
            if (!dept.trimmed().isEmpty())
                return dept;
            return self.getUnitNameWithUnitid(CurUserInfo::instance().dwUnitId());
        },
        std::move(completeBlock));
}

QList<qint64> OrgInterfaceInstance::getClassMembersWithClassid(std::uint32_t classId, std::int32_t kind) const
{
    return ClassDao::instance().getClassMembersWithClassid(classId, kind);
}

QString OrgInterfaceInstance::getClassNameByUid(quint64 uid) const
{
    const StudentPtr student = ClassDao::instance().getStudentInfoByUid(uid);
    if (!student)
        return QString();
    const ClassInfoPtr info = ClassDao::instance().getClassInfoByClassId(student->dwClassId);
    return info ? info->strClassName : QString();
}

QList<qint64> OrgInterfaceInstance::schoolmateUids(const QString& keyword) const
{
    const CurUserInfo& me = CurUserInfo::instance();
    return OrgDao::instance().schoolmateUids(me.dwUnitId(), me.qwUid(), keyword);
}

QString OrgInterfaceInstance::getOrgNameByUserInfo(const DetailUserInfoPtr& /*info*/)
{
    return QString();
}

void OrgInterfaceInstance::searchOrgByKeyWord(const QString& keyword, std::function<void(const SearchResults&)> completeBlock)
{
    answerLater<SearchResults>([keyword](OrgInterfaceInstance& self) { return self.searchOrgByKeyWord(keyword); },
                               std::move(completeBlock));
}

OrgInterfaceInstance::SearchResults OrgInterfaceInstance::searchOrgByKeyWord(const QString& keyword) const
{
    return OrgDao::instance().searchOrgUserWithKeyword(keyword);
}

MemberSearchHold::MemberSearchHold()
{
    OrgDao::instance().prepareMemberSearch();
}

MemberSearchHold::~MemberSearchHold()
{
    OrgDao::instance().endMemberSearch();
}

std::unique_ptr<MemberSearchHold> OrgInterfaceInstance::prepareMemberSearch() const
{
    return std::make_unique<MemberSearchHold>();
}

void OrgInterfaceInstance::getTreeChildren(const TreeNodePtr& node) const
{
    BaseOrgLoadManager::instance()->getTreeChildren(node);
}

void OrgInterfaceInstance::updateDisplayNodesWhileExpanding(const TreeNodePtr& node, QList<TreeNodePtr>& list) const
{
    BaseOrgLoadManager::instance()->updateDisplayNodesWhileExpanding(node, list);
}

void OrgInterfaceInstance::buildOrgTree(const TreeNodePtr& root, const QList<TreeNodePtr>& data,
                                        std::weak_ptr<OrgLoadDelegate> delegate) const
{
    BaseOrgLoadManager::instance()->buildOrgTree(root, data, std::move(delegate));
}

std::unique_ptr<ZqBaseCellHandler> OrgInterfaceInstance::orgSearchCellHandlerWithController(UIViewController* controller)
{
    const std::weak_ptr<OrgInterfaceInstance> weakSelf = weak_from_this();
    return std::make_unique<OrgSearchResultCellHandler>(
        controller, nullptr,
        [weakSelf](std::uint64_t uid, std::int64_t userType, std::function<void(const QString&)> completeBlock) {
            if (const auto self = weakSelf.lock())
                self->getBelongNodeNameByUid(uid, userType, std::move(completeBlock));
        });
}

OrgListViewController* OrgInterfaceInstance::createOrgListViewControllerWithFrame(const QRectF& frame) const
{
    return OrgListViewController::createWithFrame(frame);
}

OrgListForSelectViewController* OrgInterfaceInstance::createOrgListForSelectViewControllerWithFrame(const QRectF& frame) const
{
    return OrgListViewController::createWithFrame<OrgListForSelectViewController>(frame);
}

OrgTreeViewController* OrgInterfaceInstance::createOrgTreeViewControllerWithTreeNodeKey(
    const std::optional<TreeNodeKey>& key) const
{
    return ZqBaseViewController::create<OrgTreeViewController>(key);
}
