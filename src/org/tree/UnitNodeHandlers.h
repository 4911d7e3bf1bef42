#pragma once

#include "org/tree/NodeHandler.h"

// A unit (type 1): its top departments, then its sub-units (count 0 until expanded), then the
// staff attached to the unit itself (whatever canLoadUserNode says). The unit's count is its
// departments' counts plus its own staff.
class UnitNodeHandler : public NodeHandler {
public:
    void getTreeChildren(const TreeNodePtr& node) override;
};

// A department (type 2): its sub-departments, then its staff when the node may load people.
class DeptNodeHandler : public NodeHandler {
public:
    void getTreeChildren(const TreeNodePtr& node) override;
};
