#pragma once

#include "org/tree/TreeNode.h"

#include "uikit/NSIndexPath.h"

class TreeLeafCellDelegate;
class UITableView;
class UITableViewCell;

// The row of a tree node in a plain tree list: a person row (`TreeLeafCell`, its avatar taps
// going to `delegate`) for a leaf, a department row (`TreeBranchCell`, not highlighted when
// touched) otherwise, each reused under its class's name. A missing node gets an empty
// department row. Main thread.
UITableViewCell* dequeueTreeNodeCell(UITableView* tableView, const NSIndexPath& indexPath, const TreeNodePtr& node,
                                     TreeLeafCellDelegate* delegate);
