#pragma once

#include "org/core/SelectedUserCollention.h"
#include "org/view/SelectedUserAvatarView.h"

#include "uikit/UIView.h"

#include <QList>

class UIButton;
class UIControl;
class UITableView;
class UITableViewCell;
class UIViewController;

// The owner screen of a member avatar grid. Main thread.
class ManageUserAvatarCollectionViewDelegate {
public:
    virtual ~ManageUserAvatarCollectionViewDelegate() = default;
    // The add tile was tapped (its tag, ManageUserAvatarCollectionView::kAddButtonTag). Optional.
    virtual void onClickUserAvatarButton(int /*tag*/) {}
    // Shows a screen the grid opened (a member's home page) above the owner; the owner takes
    // `screen`. The default, for an owner that cannot push, drops it.
    virtual void pushViewController(UIViewController* screen, bool animated);
};

// The members of a chat as avatar tiles, four to a row, followed by an add tile for the types
// that offer one: 500 the person chat settings, 501 a group, 502 a department or class group,
// 503 a discussion. Drawing replaces the tiles; a layout moves, redraws or creates them and
// places the add tile. Tapping an avatar opens that user's home page through the delegate,
// except in edit state. Main thread.
class ManageUserAvatarCollectionView : public UIView, private SelectedUserAvatarViewDelegate {
public:
    static constexpr int kPersonChatType = 500;
    static constexpr int kGroupType = 501;
    static constexpr int kDeptGroupType = 502;
    static constexpr int kDiscussionType = 503;
    static constexpr int kAddButtonTag = 11;
    static constexpr int kCellsPerLine = 4;
    static constexpr qreal kLineHeight = 99;
    static constexpr qreal kColumnPitch = 69;
    static constexpr qreal kTileWidth = 59;
    static constexpr qreal kTileHeight = 89;
    static constexpr qreal kTopMargin = 10;
    // A discussion shows its add tile while it has fewer members than this.
    static constexpr qint64 kDiscussionAddLimit = 20;

    explicit ManageUserAvatarCollectionView(const QRectF& frame = QRectF());

    // The grid's height for `count` users of that type: whole rows of the users and, outside
    // edit state, the add slot (types 501 and 502 reserve it without drawing a tile).
    static qreal heightForSelUserInfosCount(qint64 count, int manageUserAvatarType, bool isEditStatus);

    // The settings screens' grid row: a row of `tableView` reused or made (transparent, not
    // selectable) whose background view is a grid `height` high, brought to the front.
    struct GridRow {
        UITableViewCell* cell = nullptr;
        ManageUserAvatarCollectionView* grid = nullptr;
    };
    static GridRow dequeueGridRow(UITableView* tableView, qreal height);

    // Replaces every tile with one per user of `collection`, in its selection's order.
    void drawWithSelectedUserCollection(const SelectedUserCollentionPtr& collection, int manageUserAvatarType);

    const SelectedUserCollentionPtr& collention() const { return m_collention; }
    void setCollention(SelectedUserCollentionPtr collention) { m_collention = std::move(collention); }
    ManageUserAvatarCollectionViewDelegate* delegate() const { return m_delegate; }
    // Not owned: the screen that shows the grid outlives it.
    void setDelegate(ManageUserAvatarCollectionViewDelegate* delegate) { m_delegate = delegate; }
    bool isEditStatus() const { return m_isEditStatus; }
    void setIsEditStatus(bool edit) { m_isEditStatus = edit; }
    int manageUserAvatarType() const { return m_manageUserAvatarType; }
    void setManageUserAvatarType(int type) { m_manageUserAvatarType = type; }
    quint32 dwGid() const { return m_dwGid; }
    void setDwGid(quint32 gid) { m_dwGid = gid; }

    // The avatar tiles in the selection's order (as of the last drawing or layout), and the add
    // tile (none until a layout of a type that shows one).
    QList<SelectedUserAvatarView*> tiles() const;
    UIButton* addButton() const;
    // Where slot `index` lies for the grid's current width.
    QRectF slotFrame(qint64 index, qreal height = kTileHeight) const;

    void layoutSubviews() override;
    void actionButton(UIControl* sender);

private:
    void didClickedAvatar(const SelectedUserInfoPtr& user) override;
    SelectedUserAvatarView* makeTile(qint64 index, const SelectedUserInfoPtr& user);
    SelectedUserAvatarView* tileForUid(std::uint64_t uid) const;
    QList<SelectedUserInfoPtr> users() const;

    ManageUserAvatarCollectionViewDelegate* m_delegate = nullptr;
    int m_manageUserAvatarType = kPersonChatType;
    bool m_isEditStatus = false;
    SelectedUserCollentionPtr m_collention;
    quint32 m_dwGid = 0;
};
