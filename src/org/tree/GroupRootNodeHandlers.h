#pragma once

#include "org/tree/NodeHandler.h"

// Roots of a class group's member tree: one class's people as groups.

// Students and instructors of a class (type 17), as the application's chain titles them.
class PYXStudentAndMasterRootNodeHandler : public NodeHandler {
public:
    void getTreeChildren(const TreeNodePtr& node) override;
};

// Students and teachers of a class (type 17).
class MasterAndStudentRootNodeHandler : public NodeHandler {
public:
    void getTreeChildren(const TreeNodePtr& node) override;
};

// Teachers and, unless the current user is a student, parents of a class (type 18); the node
// counts them all.
class MasterAndGuardianRootNodeHandler : public NodeHandler {
public:
    void getTreeChildren(const TreeNodePtr& node) override;
};
