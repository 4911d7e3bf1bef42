#pragma once

#include "org/tree/NodeHandler.h"

// The people of a class's groups, each listed only when the group node may load people.

// The students of a class (type 8).
class StudentRootNodeHandler : public NodeHandler {
public:
    void getTreeChildren(const TreeNodePtr& node) override;
    void getStudentNode(const TreeNodePtr& node) const;
};

// The teachers of a class (type 12), every teacher row titled with the teacher's name.
class PYXMasterRootNodeHandler : public NodeHandler {
public:
    void getTreeChildren(const TreeNodePtr& node) override;
};

// The teachers of a class (type 12) whose profile is stored, titled "name(course)".
class MasterRootNodeHandler : public NodeHandler {
public:
    void getTreeChildren(const TreeNodePtr& node) override;
};

// The guardians of a class (type 10), titled "name(student's parent)".
class GuardianRootNodeHandler : public NodeHandler {
public:
    void getTreeChildren(const TreeNodePtr& node) override;
};
