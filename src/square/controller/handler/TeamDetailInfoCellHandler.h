#pragma once

#include "square/view/CommunityAvatarCell.h"
#include "square/view/TeamDetailInfoCell.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QPointer>

#include <memory>

struct EditTeamInfo;
struct TeamDetailInfo;
class AvatarPickHelper;
class GroupService;

// Section 0 of the team information page: the header row. For the team's creator and managers
// the cell, when made, takes avatar taps (sheet, pick, crop, upload to the image service and
// the team edit) and opens the introduction editor from its introduction row. Other sections go
// on down the chain. Main thread.
class TeamDetailInfoCellHandler : public ZqBaseCellHandler, public CommunityAvatarCellDelegate {
public:
    static constexpr qint64 kSection = 0;
    static inline const QString kAvatarChangedText = QStringLiteral("更换头像成功");

    TeamDetailInfoCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler);
    ~TeamDetailInfoCellHandler() override;

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;

    void touchAvatar(CircleAvatarView* avatar) override;
    void upLoadAvatarImage(const UIImage& image);
    // The edit form of the record drawn last, its name included.
    EditTeamInfo getEditTeamInfo() const;
    static UIImage blur(const UIImage& image);

    const std::shared_ptr<TeamDetailInfo>& teamInfo() const { return m_teamInfo; }
    TeamDetailInfoCell* cell() const { return m_cell; }
    AvatarPickHelper* avatarPicker() const { return m_avatarPicker.get(); }

private:
    void openIntroEditor(const QString& intro);

    std::shared_ptr<TeamDetailInfo> m_teamInfo; // shared with the page
    QPointer<TeamDetailInfoCell> m_cell;         // owned by the table
    std::unique_ptr<TeamDetailInfoCell> m_heightCell;
    std::shared_ptr<GroupService> m_groupService; // the upload in progress
    std::unique_ptr<AvatarPickHelper> m_avatarPicker;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
