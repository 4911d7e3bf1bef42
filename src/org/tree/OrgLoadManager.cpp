#include "org/tree/OrgLoadManager.h"

#include "org/tree/ClassNodeHandlers.h"
#include "org/tree/GroupRootNodeHandlers.h"
#include "org/tree/MemberNodeHandlers.h"
#include "org/tree/RootNodeHandlers.h"
#include "org/tree/UnitNodeHandlers.h"

OrgLoadManager::OrgLoadManager()
    : m_deptHandler(std::make_shared<DeptNodeHandler>())
    , m_unitHandler(std::make_shared<UnitNodeHandler>())
    , m_studentRootHandler(std::make_shared<StudentRootNodeHandler>())
    , m_classRootHandler(std::make_shared<PYXClassRootNodeHandler>())
    , m_classHandler(std::make_shared<PYXClassNodeHandler>())
    , m_masterRootHandler(std::make_shared<PYXMasterRootNodeHandler>())
    , m_rootNodeHandler(std::make_shared<PYXRootNodeHandler>())
    , m_studentAndMasterRootNodeHandler(std::make_shared<PYXStudentAndMasterRootNodeHandler>())
{
    m_rootNodeHandler->setSuccessor(m_unitHandler);
    m_unitHandler->setSuccessor(m_deptHandler);
    m_deptHandler->setSuccessor(m_studentRootHandler);
    m_studentRootHandler->setSuccessor(m_classRootHandler);
    m_classRootHandler->setSuccessor(m_classHandler);
    m_classHandler->setSuccessor(m_masterRootHandler);
    m_masterRootHandler->setSuccessor(m_studentAndMasterRootNodeHandler);
    // The class-group screens root parents' groups at type 18 and list the parents at type 10.
    const auto teachersAndParents = std::make_shared<MasterAndGuardianRootNodeHandler>();
    m_studentAndMasterRootNodeHandler->setSuccessor(teachersAndParents);
    teachersAndParents->setSuccessor(std::make_shared<GuardianRootNodeHandler>());
    m_studentAndMasterRootNodeHandler.reset();
}

void OrgLoadManager::getTreeChildren(const TreeNodePtr& node)
{
    m_rootNodeHandler->getTreeChildren(node);
}
