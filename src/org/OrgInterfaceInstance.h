#pragma once

#include "org/SearchOrgUserOperation.h"
#include "org/core/ClassInfo.h"
#include "org/core/OrgInterface.h"
#include "org/store/Dept.h"
#include "org/store/DeptUser.h"
#include "org/store/OrgSearchResultInfo.h"
#include "org/tree/OrgLoadDelegate.h"
#include "org/tree/TreeNode.h"

#include "user/core/DetailUserInfo.h"

#include "platform/Timer.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// Keeps the directory's member search ready while it lives: a screen holds one from its search's
// beginning (the bar's focus) to the search's end or the screen's. See OrgDao::prepareMemberSearch.
class MemberSearchHold {
public:
    MemberSearchHold();
    ~MemberSearchHold();
    MemberSearchHold(const MemberSearchHold&) = delete;
    MemberSearchHold& operator=(const MemberSearchHold&) = delete;
};

class OrgListForSelectViewController;
class OrgListViewController;
class OrgTreeViewController;
class UIViewController;
class ZqBaseCellHandler;

// The organisation module's interface object: the facade every other module uses for the
// organisation's people, departments, classes and trees, the refresh around login, logout and
// the IM link, and the upgrade of the organisation tables. It keeps no data but the latest quick
// search. The asynchronous look-ups work on the low-priority global queue and answer on the main
// queue (both counted), holding the interface weakly.
class OrgInterfaceInstance : public OrgInterface, public std::enable_shared_from_this<OrgInterfaceInstance> {
public:
    using SearchResults = std::optional<QList<OrgSearchResultInfoPtr>>;

    // --- Lifecycle (main thread) ---
    void handleNotifyDidLogin() override;
    // Drops an online refresh that is not due yet.
    void handleNotifyWillLogout() override;
    void handleNotifyDidLogout() override;
    // Asks for one organisation refresh 5 s later (unless one is asked for already) on the
    // low-priority global queue, as counted work while the interface lives: a logout before
    // then drops it, and one after it began waits for it (LoginKivLogout waits for the counted
    // work).
    void handleNotifyIMServiceStatusOnline() override;
    // The AND of the organisation, class, department and version stores' upgrades, each asked
    // (the organisation store first: it creates the tables the others use).
    bool databaseUpdate(std::int64_t localVersion) override;

    // --- Queries ---
    DeptUserInfoPtr getDeptUserByUid(quint64 uid) override;
    DeptUserPtr getDeptUserRecordByUid(quint64 uid) const;
    void searchOrgUserUids(const QString& keyword, UidsCompletion complete) override;
    QString getUnitNameWithUnitid(std::uint32_t unitId) const;
    // The unit's type; the 32-bit maximum when the unit is not stored.
    std::uint32_t getUnitTypeWithUnitid(std::uint32_t unitId) const;
    // The members whose name, note name or nickname is the text, also handed to the block
    // before this returns. Nothing, and no call, for an empty name.
    std::optional<QList<qint64>> uidsWithName(const QString& name,
                                              const std::function<void(const QList<qint64>&)>& complete) const override;
    DeptPtr getDeptByGid(std::uint32_t gid) const;
    ClassInfoPtr getClassInfoByClassId(std::uint32_t classId) const;
    QList<qint64> allUserIdInUnit(std::uint32_t unitId, std::uint32_t gender) const;
    QList<qint64> getUidsByDept(std::uint32_t deptId, std::uint32_t unitId, std::uint32_t gender) const;
    std::optional<QList<qint64>> searchUserWithKeyword(const QString& keyword, std::uint64_t sex) const;
    QList<qint64> getAllOrgUserUidsIsRand(bool random) const;
    QString getDeptNameByUid(quint64 uid) const override;
    QList<std::pair<QVariant, DeptPtr>> getDeptsInfoByUids(const QVariantList& uids) const override;
    DeptPtr getDeptByDeptId(std::uint32_t deptId, std::uint32_t unitId) const;
    QList<qint64> getDeptUserUidsByUid(quint64 uid) const;
    QList<qint64> getClassmateUidsByUid(quint64 uid) const;
    // The class of a student or parent (user type above 1), else the department or, without
    // one, the current user's unit; handed to the block on the main queue.
    void getBelongNodeNameByUid(quint64 uid, std::int64_t userType, std::function<void(const QString&)> completeBlock);
    QList<qint64> getClassMembersWithClassid(std::uint32_t classId, std::int32_t kind) const;
    QString getClassNameByUid(quint64 uid) const override;
    QList<qint64> schoolmateUids(const QString& keyword) const override;
    // The organisation a profile belongs to; "" here.
    virtual QString getOrgNameByUserInfo(const DetailUserInfoPtr& info);

    // --- Searches for the screens ---
    // The first hold starts ranking the directory's people on a background queue, so that the
    // first keystroke's search finds them ready; when the last one goes they are let go.
    std::unique_ptr<MemberSearchHold> prepareMemberSearch() const;
    void searchOrgByKeyWord(const QString& keyword, std::function<void(const SearchResults&)> completeBlock);
    SearchResults searchOrgByKeyWord(const QString& keyword) const;

    // --- Rows ---
    // A new handler of search result rows for the screen, with no further link.
    std::unique_ptr<ZqBaseCellHandler> orgSearchCellHandlerWithController(UIViewController* controller);

    // --- Screens (main thread): each new, for the caller to embed or present ---
    // The organisation list, with the frame, its tree load started.
    OrgListViewController* createOrgListViewControllerWithFrame(const QRectF& frame) const;
    // The people picker over the organisation list, with the frame.
    OrgListForSelectViewController* createOrgListForSelectViewControllerWithFrame(const QRectF& frame) const;
    // The unit and department chooser marking that branch; no key marks the user's unit.
    OrgTreeViewController* createOrgTreeViewControllerWithTreeNodeKey(const std::optional<TreeNodeKey>& key) const;

    // --- Trees (through the installed loader) ---
    void getTreeChildren(const TreeNodePtr& node) const;
    void updateDisplayNodesWhileExpanding(const TreeNodePtr& node, QList<TreeNodePtr>& list) const;
    void buildOrgTree(const TreeNodePtr& root, const QList<TreeNodePtr>& data,
                      std::weak_ptr<OrgLoadDelegate> delegate) const;

private:
    // Runs the look-up on the low-priority global queue and hands its answer to the block on
    // the main queue, while the interface lives.
    template<typename Result>
    void answerLater(std::function<Result(OrgInterfaceInstance&)> lookUp, std::function<void(const Result&)> complete);

    std::mutex m_operationMutex;
    std::shared_ptr<SearchOrgUserOperation> m_operation;
    // The delay before the online refresh, on the main queue; main thread only.
    platform::Timer m_onlineRefresh;
};
