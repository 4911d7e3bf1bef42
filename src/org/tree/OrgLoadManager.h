#pragma once

#include "org/tree/BaseOrgLoadManager.h"
#include "org/tree/NodeHandler.h"

#include <memory>

// The application's tree loader: a node's children come from a chain of node handlers, root,
// unit, department, class students, the user's classes, class, class teachers, class group
// (students and instructors), then class group (teachers and parents) and class parents.
class OrgLoadManager : public BaseOrgLoadManager {
public:
    OrgLoadManager();

    void getTreeChildren(const TreeNodePtr& node) override;

    const std::shared_ptr<NodeHandler>& deptHandler() const { return m_deptHandler; }
    const std::shared_ptr<NodeHandler>& unitHandler() const { return m_unitHandler; }
    const std::shared_ptr<NodeHandler>& studentRootHandler() const { return m_studentRootHandler; }
    const std::shared_ptr<NodeHandler>& classHandler() const { return m_classHandler; }
    const std::shared_ptr<NodeHandler>& classRootHandler() const { return m_classRootHandler; }
    const std::shared_ptr<NodeHandler>& masterRootHandler() const { return m_masterRootHandler; }
    const std::shared_ptr<NodeHandler>& rootNodeHandler() const { return m_rootNodeHandler; }
    // Empty once the chain is built: that handler lives on as a successor.
    const std::shared_ptr<NodeHandler>& studentAndMasterRootNodeHandler() const
    {
        return m_studentAndMasterRootNodeHandler;
    }

private:
    std::shared_ptr<NodeHandler> m_deptHandler;
    std::shared_ptr<NodeHandler> m_unitHandler;
    std::shared_ptr<NodeHandler> m_studentRootHandler;
    std::shared_ptr<NodeHandler> m_classRootHandler;
    std::shared_ptr<NodeHandler> m_classHandler;
    std::shared_ptr<NodeHandler> m_masterRootHandler;
    std::shared_ptr<NodeHandler> m_rootNodeHandler;
    std::shared_ptr<NodeHandler> m_studentAndMasterRootNodeHandler;
};
