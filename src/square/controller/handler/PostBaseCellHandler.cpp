#include "square/controller/handler/PostBaseCellHandler.h"

#include "square/view/PostBaseCell.h"

#include "uikit/UITableView.h"

PostBaseCell* PostBaseCellHandler::cellRowForPostCell(UITableView* tableView, const NSIndexPath&)
{
    if (auto* cell = dynamic_cast<PostBaseCell*>(tableView->dequeueReusableCellWithIdentifier(PostBaseCell::kReuseIdentifier)))
        return cell;
    return ZqBaseTableViewCell::create<PostBaseCell>(UITableViewCellStyle::Default, PostBaseCell::kReuseIdentifier);
}
