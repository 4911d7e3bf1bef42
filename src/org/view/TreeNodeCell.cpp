#include "org/view/TreeNodeCell.h"

#include "org/view/TreeBranchCell.h"
#include "org/view/TreeLeafCell.h"

#include "uikit/UITableView.h"

namespace {

const QString kLeafReuseIdentifier = QStringLiteral("TreeLeafCell");
const QString kBranchReuseIdentifier = QStringLiteral("TreeBranchCell");

} // namespace

UITableViewCell* dequeueTreeNodeCell(UITableView* tableView, const NSIndexPath& indexPath, const TreeNodePtr& node,
                                     TreeLeafCellDelegate* delegate)
{
    if (node && node->bIsLeaf()) {
        auto* cell = dynamic_cast<TreeLeafCell*>(tableView->dequeueReusableCellWithIdentifier(kLeafReuseIdentifier));
        if (!cell)
            cell = new TreeLeafCell(UITableViewCellStyle::Default, kLeafReuseIdentifier);
        cell->setTreeNode(node);
        cell->setDelegate(delegate);
        cell->setIndexPath(indexPath);
        return cell;
    }
    auto* cell = dynamic_cast<TreeBranchCell*>(tableView->dequeueReusableCellWithIdentifier(kBranchReuseIdentifier));
    if (!cell) {
        cell = new TreeBranchCell(UITableViewCellStyle::Default, kBranchReuseIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    if (node)
        cell->setTreeNode(node);
    return cell;
}
