#include "square/controller/handler/CommunityDetailInfoCellHandler.h"

#include "square/controller/ChangeIntroViewController.h"
#include "square/controller/ChangeTagsViewController.h"
#include "ui_framework/picker/AvatarPickHelper.h"
#include "square/model/CommunityRecords.h"
#include "square/service/group/GroupService.h"
#include "square/view/CommunityAndTeamIntroGotoCell.h"
#include "square/view/CommunityDetailInfoCell.h"
#include "square/view/CommunityTagGotoCell.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/image/ImageBlur.h"

#include "foundation/category/CommonMethods.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include "uikit/UITableView.h"

namespace {
constexpr double kCommunityHeaderMessageSeconds = 1.0;
} // namespace

CommunityDetailInfoCellHandler::CommunityDetailInfoCellHandler(UIViewController* controller,
                                                               std::unique_ptr<ZqBaseCellHandler> nextHandler)
    : ZqBaseCellHandler(controller, std::move(nextHandler)),
      m_heightCell(std::make_unique<CommunityDetailInfoCell>(UITableViewCellStyle::Default, QString())),
      m_groupService(ZqBaseService::create<GroupService>())
{
    const std::weak_ptr<bool> alive = m_alive;
    m_avatarPicker = std::make_unique<AvatarPickHelper>(controller, [this, alive](const UIImage& cropped) {
        if (!alive.expired())
            uploadAvatar(cropped);
    });
}

CommunityDetailInfoCellHandler::~CommunityDetailInfoCellHandler()
{
    if (m_cell)
        m_cell->avatarCell()->setTouchAvatarDelegate(nullptr);
}

double CommunityDetailInfoCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                              const QVariant& data)
{
    if (indexPath.section() != kSection)
        return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
    const auto record = data.value<std::shared_ptr<CommunityDetailInfo>>();
    return m_heightCell->calculateCommunityDetailCellHeight(record ? *record : CommunityDetailInfo());
}

UITableViewCell* CommunityDetailInfoCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                      const QVariant& data)
{
    if (indexPath.section() != kSection)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    const auto record = data.value<std::shared_ptr<CommunityDetailInfo>>();
    auto* cell = dynamic_cast<CommunityDetailInfoCell*>(
        tableView->dequeueReusableCellWithIdentifier(CommunityDetailInfoCell::kReuseIdentifier));
    m_communityInfo = record;
    if (!cell) {
        cell = new CommunityDetailInfoCell(UITableViewCellStyle::Default, CommunityDetailInfoCell::kReuseIdentifier);
        // The hooks come with the cell, from the role of the moment; a reused cell keeps them.
        if (record && (record->role == CommunityRoleCreater || record->role == CommunityRoleManager))
            attachEditHooks(cell);
    }
    m_cell = cell;
    cell->drawCommunityDetailInfoCellWithCommunityInfo(record ? *record : CommunityDetailInfo());
    return cell;
}

void CommunityDetailInfoCellHandler::attachEditHooks(CommunityDetailInfoCell* cell)
{
    cell->avatarCell()->setTouchAvatarDelegate(this);
    const std::weak_ptr<bool> alive = m_alive;
    cell->tagGotoCell()->jumpTochangeTags = [this, alive](const CommunityTagGotoCell::TagList&) {
        if (!alive.expired())
            openTagEditor();
    };
    cell->introGotoCell()->jumpToChangeIntro = [this, alive](const QString& intro) {
        if (!alive.expired())
            openIntroEditor(intro);
    };
}

void CommunityDetailInfoCellHandler::openTagEditor()
{
    LOG_INFO("跳转到修改标签页面");
    if (!controller())
        return;
    auto* editor = ZqBaseViewController::create<ChangeTagsViewController>();
    editor->setCommunityDetailInfo(m_communityInfo);
    zq_pushViewController(controller(), editor, true);
}

void CommunityDetailInfoCellHandler::openIntroEditor(const QString& intro)
{
    LOG_INFO("跳转到修改简介页面");
    if (!controller())
        return;
    auto* editor = ZqBaseViewController::create<ChangeIntroViewController>();
    editor->setIntro(intro);
    editor->setCommunityDetailInfo(m_communityInfo);
    editor->setIsCommunity(true);
    editor->setHeaderTitle(platform::localizedString(QStringLiteral("Change_Community_Intro_Title_Normal")));
    zq_pushViewController(controller(), editor, true);
}

void CommunityDetailInfoCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                            const QVariant& data)
{
    if (indexPath.section() != kSection) {
        if (nextHandler())
            nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
        return;
    }
    LOG_INFO("-----------communityInfo is click!");
}

void CommunityDetailInfoCellHandler::touchAvatar(CircleAvatarView*)
{
    m_avatarPicker->showActionSheet();
}

void CommunityDetailInfoCellHandler::changeAvatarByCamere()
{
    m_avatarPicker->changeAvatarByCamere();
}

void CommunityDetailInfoCellHandler::changeAvatarByAlbum()
{
    m_avatarPicker->changeAvatarByAlbum();
}

EditCommunityInfo CommunityDetailInfoCellHandler::getEditCommunityInfo() const
{
    EditCommunityInfo edit;
    if (!m_communityInfo)
        return edit;
    edit.name = m_communityInfo->name;
    edit.intro = m_communityInfo->intro;
    edit.avatar = m_communityInfo->avatar;
    edit.communityId = m_communityInfo->communityId;
    QList<quint64> categoryIds;
    for (const auto& category : m_communityInfo->categorys.value_or(QList<std::shared_ptr<CategoryInfo>>()))
        if (category)
            categoryIds << category->categoryId;
    edit.categoryIds = categoryIds;
    QList<quint64> tagIds;
    for (const auto& tag : m_communityInfo->tags.value_or(QList<std::shared_ptr<TagInfo>>()))
        if (tag)
            tagIds << tag->tagId;
    edit.tagIds = tagIds;
    return edit;
}

void CommunityDetailInfoCellHandler::uploadAvatar(const UIImage& image)
{
    if (!CommonMethods::isNetworkAvaible(true) || !m_communityInfo)
        return;
    if (m_cell)
        m_cell->avatarCell()->showActivityView();
    const EditCommunityInfo edit = getEditCommunityInfo();
    const std::weak_ptr<bool> alive = m_alive;
    m_groupService->changeCommunityAvatarWithCommunityId(
        edit.communityId, image,
        [this, alive, image] {
            if (alive.expired())
                return;
            if (m_cell) {
                m_cell->avatarCell()->hideActivityView();
                m_cell->avatarCell()->showAvatarImage(image);
            }
            ProgressHUDEx::instance().showMsg(kAvatarChangedText, false, kCommunityHeaderMessageSeconds);
        },
        [this, alive](const QString& text) {
            if (alive.expired())
                return;
            if (m_cell)
                m_cell->avatarCell()->hideActivityView();
            ProgressHUDEx::instance().showMsg(text, false, kCommunityHeaderMessageSeconds);
        });
}

UIImage CommunityDetailInfoCellHandler::blur(const UIImage& image)
{
    return blurredAvatarBackground(image);
}
