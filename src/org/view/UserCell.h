#pragma once

#include "uikit/NSIndexPath.h"
#include "uikit/UITableViewCell.h"

class BadgeView;
class CircleAvatarView;
class UIButton;
class UIImageView;
class UILabel;

// The look and meaning of a contact row's action button.
enum UserCellButtonStyle : qint32 {
    UserCellButtonStyleNone = 0,
    UserCellButtonStyleAdd = 1,
    UserCellButtonStyleDelete = 2,
    UserCellButtonStyleCheckbox = 3,
    UserCellButtonStyleOption = 4,
};

// Hears the taps of a contact row, each with the row's index path. Every operation is
// optional. Main thread.
class UserHeadClickDelegate {
public:
    virtual ~UserHeadClickDelegate() = default;
    virtual void userfaceDidClickWithIndexPath(const NSIndexPath& /*indexPath*/) {}
    virtual void addButtonDidClickWithIndexPath(const NSIndexPath& /*indexPath*/) {}
    virtual void deleteButtonDidClickWithIndexPath(const NSIndexPath& /*indexPath*/) {}
    virtual void selectButtonDidClickWithIndexPath(const NSIndexPath& /*indexPath*/) {}
};

// The contact row the people lists share: round avatar with a status image, name, one-line
// memo, unread badge and an optional action button (add, delete, check box or single choice).
// The owning screen fills texts, avatar, status, badge, index path and check state each time it
// hands the row out; the row never changes its own check state on a tap. Main thread.
class UserCell : public UITableViewCell {
public:
    UserCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    UserCell(UITableViewCellStyle style, const QString& reuseIdentifier, qint32 buttonStyle);

    CircleAvatarView* ivAvatar() const { return m_ivAvatar; }
    UIButton* btnFaceContent() const { return m_btnFaceContent; }
    UIImageView* ivStatus() const { return m_ivStatus; }
    UILabel* lbName() const { return m_lbName; }
    UILabel* lbMemo() const { return m_lbMemo; }
    BadgeView* lbNotify() const { return m_lbNotify; }
    // None until a button style is first set.
    UIButton* btnAdd() const { return m_btnAdd; }
    NSIndexPath indexPath() const { return m_indexPath; }
    void setIndexPath(const NSIndexPath& path) { m_indexPath = path; }
    UserHeadClickDelegate* delegate() const { return m_delegate; }
    // Not owned: the screen outlives its rows.
    void setDelegate(UserHeadClickDelegate* delegate) { m_delegate = delegate; }

    qint32 ebuttonStyle() const { return m_ebuttonStyle; }
    // Makes the button the first time, then dresses it for the style.
    void setEbuttonStyle(qint32 style);
    void setNotifyNum(qint32 number);
    void doSelect(bool selected);
    void doInitialSelect(bool selected);

    void onFaceClick();
    void onAddClick();

    void layoutSubviews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    CircleAvatarView* m_ivAvatar;   // owned by the content view
    UIButton* m_btnFaceContent;     // owned by the content view
    UIImageView* m_ivStatus;        // owned by the content view
    UILabel* m_lbName;              // owned by the content view
    UILabel* m_lbMemo;              // owned by the content view
    BadgeView* m_lbNotify;          // owned by the row
    UIButton* m_btnAdd = nullptr;   // owned by the content view
    NSIndexPath m_indexPath;
    UserHeadClickDelegate* m_delegate = nullptr;
    qint32 m_ebuttonStyle = UserCellButtonStyleNone;
};
