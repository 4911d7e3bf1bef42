#pragma once

#include "square/view/CommunityAvatarCell.h"
#include "square/view/CommunityDetailInfoCell.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QPointer>

#include <memory>

struct CommunityDetailInfo;
struct EditCommunityInfo;
class AvatarPickHelper;
class GroupService;

// Section 0 of the community information page: the header row. For the creator and the
// managers the row's cell, when made, gets three edit hooks: the avatar (sheet, pick, crop,
// upload), the tag row (the tag editor) and the introduction row (the introduction editor).
// Other sections go on down the chain. Main thread.
class CommunityDetailInfoCellHandler : public ZqBaseCellHandler, public CommunityAvatarCellDelegate {
public:
    static constexpr qint64 kSection = 0;
    static inline const QString kAvatarChangedText = QStringLiteral("更换头像成功");

    CommunityDetailInfoCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler);
    ~CommunityDetailInfoCellHandler() override;

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    void touchAvatar(CircleAvatarView* avatar) override;
    void changeAvatarByCamere();
    void changeAvatarByAlbum();
    void uploadAvatar(const UIImage& image);
    // The edit form of the record drawn last: its texts, its avatar address and its ids.
    EditCommunityInfo getEditCommunityInfo() const;
    static UIImage blur(const UIImage& image);

    const std::shared_ptr<CommunityDetailInfo>& communityInfo() const { return m_communityInfo; }
    CommunityDetailInfoCell* cell() const { return m_cell; }
    AvatarPickHelper* avatarPicker() const { return m_avatarPicker.get(); }

private:
    void attachEditHooks(CommunityDetailInfoCell* cell);
    void openTagEditor();
    void openIntroEditor(const QString& intro);

    std::shared_ptr<CommunityDetailInfo> m_communityInfo; // shared with the page
    QPointer<CommunityDetailInfoCell> m_cell;             // owned by the table
    std::unique_ptr<CommunityDetailInfoCell> m_heightCell; // measures only, never shown
    std::shared_ptr<GroupService> m_groupService;
    std::unique_ptr<AvatarPickHelper> m_avatarPicker;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
