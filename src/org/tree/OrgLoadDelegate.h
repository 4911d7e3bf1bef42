#pragma once

#include "org/tree/TreeNode.h"

#include <QList>

// Receives a tree's new display list on the main queue when a build has finished.
class OrgLoadDelegate {
public:
    virtual ~OrgLoadDelegate() = default;
    virtual void doFinishBuildOrgTree(const QList<TreeNodePtr>& displayNodes) = 0;
};
