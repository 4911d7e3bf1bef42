#include "square/controller/handler/CommunityEmptyPostRow.h"

#include "square/view/HotEmptyCell.h"

#include "uikit/UIViewController.h"

#include "uikit/UIImage.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

namespace community_empty_post_row {

UITableViewCell* emptyCell(UITableView* tableView, UIViewController* screen)
{
    static const QString reuseIdentifier = QStringLiteral("postEmptyCell");
    auto* cell = dynamic_cast<HotEmptyCell*>(tableView->dequeueReusableCellWithIdentifier(reuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<HotEmptyCell>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->resetSubviewFrame();
    cell->setDelegate(dynamic_cast<HotEmptyCellDelegate*>(screen));
    cell->topLabel()->setText(QStringLiteral("偌大的校园,这里竟然长草了!"));
    cell->createButton()->setTitle(QStringLiteral("发表第一篇帖子"), UIControlStateFlag::Normal);
    cell->createButton()->setBackgroundImage(UIImage::imageNamed(QStringLiteral("mygroup_find_community.png")),
                                             UIControlStateFlag::Normal);
    return cell;
}

} // namespace community_empty_post_row
