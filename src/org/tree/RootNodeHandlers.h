#pragma once

#include "org/tree/NodeHandler.h"

// The generic root (type 0): the class-root child titled "my class", then the unit child titled
// with the unit's name. The application's chain uses PYXRootNodeHandler instead.
class RootNodeHandler : public NodeHandler {
public:
    void getTreeChildren(const TreeNodePtr& node) override;

    // The unit's name for the key's unit; "" without a stored unit.
    QString getNodeName(const TreeNodeKey& key) const;
    // The unit child (type 1) when the root's unit has organisation data.
    void getRootUnitChildNode(const TreeNodePtr& root, const QString& childNodeName) const;
    // The class-root child (type 6) when the root's unit has class data.
    void getRootClassChildNode(const TreeNodePtr& root, const QString& childNodeName) const;
};

// The application's root (type 0), by the current user's type: staff see the unit before their
// classes, students their schoolmates before the unit, anyone else nothing.
class PYXRootNodeHandler : public RootNodeHandler {
public:
    void getTreeChildren(const TreeNodePtr& node) override;
};
