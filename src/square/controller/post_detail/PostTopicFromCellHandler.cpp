#include "square/controller/post_detail/PostTopicFromCellHandler.h"

#include "square/controller/detail/SquareScreenPush.h"
#include "square/model/PostInfo.h"
#include "square/model/SquareScopeRecords.h"
#include "square/view/PostTopicFromCell.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"

#include "uikit/UITableView.h"

namespace {

std::shared_ptr<ScopeInfo> topicScopeOf(const QVariant& data)
{
    const auto post = data.value<std::shared_ptr<PostInfo>>();
    return post ? post->scope : nullptr;
}

} // namespace

qint64 PostTopicFromCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (section != kSection)
        return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data) : 0;
    return 1;
}

double PostTopicFromCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                         const QVariant& data)
{
    if (indexPath.section() != kSection)
        return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
    return PostTopicFromCell::kHeight;
}

UITableViewCell* PostTopicFromCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                 const QVariant& data)
{
    if (indexPath.section() != kSection)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data) : nullptr;
    auto* cell = dynamic_cast<PostTopicFromCell*>(tableView->dequeueReusableCellWithIdentifier(PostTopicFromCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<PostTopicFromCell>(UITableViewCellStyle::Default, PostTopicFromCell::kReuseIdentifier);
    const std::shared_ptr<ScopeInfo> scope = topicScopeOf(data);
    const QString name = scope && !scope->name.isEmpty() ? scope->name : QStringLiteral(" ");
    cell->drawCellWithData(
        platform::format(platform::localizedString(QStringLiteral("PostDetailViewController_label_title_TopicFrom")), name));
    return cell;
}

void PostTopicFromCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                       const QVariant& data)
{
    if (indexPath.section() != kSection) {
        if (nextHandler())
            nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
        return;
    }
    const std::shared_ptr<ScopeInfo> scope = topicScopeOf(data);
    if (!scope || scope->scopeId == 0)
        return;
    LOG_INFO("TopicFromCell select");
    const quint64 id = scope->scopeId;
    const QString name = scope->name;
    if (scope->type == ScopeInfo::TypeCommunity) {
        pushSquareScreen(controller(), [&](LifeSquareContract& square) {
            return square.CreateJumpToCommunityHomeViewControllerWithCommunityID(id, name);
        });
    } else if (scope->type == ScopeInfo::TypeTeam) {
        pushSquareScreen(controller(), [&](LifeSquareContract& square) { return square.CreateTeamSideMenuViewControllerTeamID(id, name); });
    }
}
