#include "square/controller/handler/PostPraiseListCellHandler.h"

#include "square/cache/SquareCacheManager.h"
#include "square/service/LifeSquareCommonAction.h"
#include "square/view/PostPraiseListCell.h"

#include "platform/Log.h"

#include "uikit/UITableView.h"

#include <QPointer>

namespace {

std::shared_ptr<PraiseInfo> praiseListRowAt(const QVariant& data, qint64 row)
{
    const auto praises = data.value<SquareCacheListPtr<PraiseInfo>>();
    return praises && row >= 0 && row < praises->count() ? praises->objectAtIndex(row) : nullptr;
}

} // namespace

qint64 PostPraiseListCellHandler::numberOfRowsInSection(UITableView*, qint64, const QVariant& data)
{
    const auto praises = data.value<SquareCacheListPtr<PraiseInfo>>();
    return praises ? praises->count() : 0;
}

double PostPraiseListCellHandler::heightForRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant&)
{
    return kRowHeight;
}

UITableViewCell* PostPraiseListCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                  const QVariant& data)
{
    auto* cell = dynamic_cast<PostPraiseListCell*>(tableView->dequeueReusableCellWithIdentifier(PostPraiseListCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<PostPraiseListCell>(UITableViewCellStyle::Default, PostPraiseListCell::kReuseIdentifier);
    const QPointer<UIViewController> screen(controller());
    cell->setJumpToUserHome([screen](quint64 uid) {
        LOG_INFO("跳转到个人主页%llu", uid);
        if (screen)
            LifeSquareCommonAction::JumpToUserHome(uid, screen);
    });
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->drawCellWithData(praiseListRowAt(data, indexPath.row()));
    return cell;
}

void PostPraiseListCellHandler::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath, const QVariant& data)
{
    const auto praise = praiseListRowAt(data, indexPath.row());
    if (praise && praise->user)
        LifeSquareCommonAction::JumpToUserHome(praise->user->uid, controller());
}
