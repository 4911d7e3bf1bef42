#include "square/controller/handler/TeamDetailInfoCellHandler.h"

#include "square/controller/ChangeIntroViewController.h"
#include "ui_framework/picker/AvatarPickHelper.h"
#include "square/model/TeamRecords.h"
#include "square/service/group/GroupService.h"
#include "square/view/CommunityAndTeamIntroGotoCell.h"
#include "square/view/TeamDetailInfoCell.h"

#include "forum_sdk/model/ForumTeamModels.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/image/ImageBlur.h"

#include "foundation/category/CommonMethods.h"

#include "platform/Bundle.h"

#include "uikit/UITableView.h"

namespace {
constexpr double kTeamHeaderMessageSeconds = 1.0;
} // namespace

TeamDetailInfoCellHandler::TeamDetailInfoCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler)
    : ZqBaseCellHandler(controller, std::move(nextHandler)),
      m_heightCell(std::make_unique<TeamDetailInfoCell>(UITableViewCellStyle::Default, QString()))
{
    const std::weak_ptr<bool> alive = m_alive;
    m_avatarPicker = std::make_unique<AvatarPickHelper>(controller, [this, alive](const UIImage& cropped) {
        if (!alive.expired())
            upLoadAvatarImage(cropped);
    });
}

TeamDetailInfoCellHandler::~TeamDetailInfoCellHandler()
{
    if (m_cell)
        m_cell->avatarCell()->setTouchAvatarDelegate(nullptr);
}

double TeamDetailInfoCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                         const QVariant& data)
{
    if (indexPath.section() != kSection)
        return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
    const auto record = data.value<std::shared_ptr<TeamDetailInfo>>();
    return m_heightCell->calculateTeamDetailCellHeight(record ? *record : TeamDetailInfo());
}

UITableViewCell* TeamDetailInfoCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                 const QVariant& data)
{
    if (indexPath.section() != kSection)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    const auto record = data.value<std::shared_ptr<TeamDetailInfo>>();
    auto* cell = dynamic_cast<TeamDetailInfoCell*>(tableView->dequeueReusableCellWithIdentifier(TeamDetailInfoCell::kReuseIdentifier));
    m_teamInfo = record;
    if (!cell) {
        cell = ZqBaseTableViewCell::create<TeamDetailInfoCell>(UITableViewCellStyle::Default, TeamDetailInfoCell::kReuseIdentifier);
        if (record && (record->role == TeamRoleCreater || record->role == TeamRoleManager)) {
            cell->avatarCell()->setTouchAvatarDelegate(this);
            const std::weak_ptr<bool> alive = m_alive;
            cell->introGotoCell()->jumpToChangeIntro = [this, alive](const QString& intro) {
                if (!alive.expired())
                    openIntroEditor(intro);
            };
        }
    }
    m_cell = cell;
    cell->drawTeamDetailInfoCellWithTeamInfo(record ? *record : TeamDetailInfo());
    return cell;
}

void TeamDetailInfoCellHandler::openIntroEditor(const QString& intro)
{
    if (!controller())
        return;
    auto* editor = ZqBaseViewController::create<ChangeIntroViewController>();
    editor->setIntro(intro);
    editor->setTeamDetailInfo(m_teamInfo);
    editor->setIsCommunity(false);
    editor->setHeaderTitle(platform::localizedString(QStringLiteral("Change_Team_Intro_Title_Normal")));
    zq_pushViewController(controller(), editor, true);
}

void TeamDetailInfoCellHandler::touchAvatar(CircleAvatarView*)
{
    m_avatarPicker->showActionSheet();
}

EditTeamInfo TeamDetailInfoCellHandler::getEditTeamInfo() const
{
    EditTeamInfo edit;
    if (!m_teamInfo)
        return edit;
    edit.teamId = m_teamInfo->teamId;
    // The team edit replaces every field, so the name goes along unchanged.
    edit.name = m_teamInfo->name;
    edit.intro = m_teamInfo->intro;
    edit.avatarId = m_teamInfo->avatarId;
    for (const auto& category : m_teamInfo->categorys)
        if (category)
            edit.categoryIds << QVariant::fromValue(category->categoryId);
    for (const auto& tag : m_teamInfo->tags)
        if (tag)
            edit.tagIds << QVariant::fromValue(tag->tagId);
    return edit;
}

void TeamDetailInfoCellHandler::upLoadAvatarImage(const UIImage& image)
{
    if (!CommonMethods::isNetworkAvaible(true) || !m_teamInfo)
        return;
    if (m_cell)
        m_cell->avatarCell()->showActivityView();
    m_groupService = ZqBaseService::create<GroupService>();
    const std::weak_ptr<bool> alive = m_alive;
    m_groupService->editTeamWithInfo(
        getEditTeamInfo(), image,
        [this, alive, image] {
            if (alive.expired())
                return;
            if (m_cell) {
                m_cell->avatarCell()->hideActivityView();
                m_cell->avatarCell()->showAvatarImage(image);
            }
            ProgressHUDEx::instance().showMsg(kAvatarChangedText, false, kTeamHeaderMessageSeconds);
        },
        [this, alive](const QString& text) {
            if (alive.expired())
                return;
            if (m_cell)
                m_cell->avatarCell()->hideActivityView();
            ProgressHUDEx::instance().showMsg(text, false, kTeamHeaderMessageSeconds);
        });
}

UIImage TeamDetailInfoCellHandler::blur(const UIImage& image)
{
    return blurredAvatarBackground(image);
}
