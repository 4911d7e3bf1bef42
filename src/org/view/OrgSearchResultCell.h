#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <cstdint>

class CircleAvatarView;
class UIButton;
class UILabel;

// Hears avatar taps of search result rows. Main thread.
class OrgSearchResultCellDelegate {
public:
    virtual ~OrgSearchResultCellDelegate() = default;
    virtual void avatarDidClickWithUid(std::uint64_t /*uid*/) {}
};

// One organisation search result: round avatar, name followed by the account number, the
// signature below, and the department, class or unit at the right. The handler fills it.
// Main thread.
class OrgSearchResultCell : public ZqBaseTableViewCell {
public:
    static qreal defaultHeight() { return 57; }

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    CircleAvatarView* ivAvatar() const { return m_ivAvatar; }
    UIButton* btnFaceContent() const { return m_btnFaceContent; }
    UILabel* lbName() const { return m_lbName; }
    UILabel* lbMemo() const { return m_lbMemo; }
    UILabel* orgNodeName() const { return m_orgNodeName; }
    UILabel* accountIDLab() const { return m_accountIDLab; }
    std::uint64_t uid() const { return m_uid; }
    void setUid(std::uint64_t uid) { m_uid = uid; }
    OrgSearchResultCellDelegate* delegate() const { return m_delegate; }
    // Not owned: the handler outlives the rows it fills.
    void setDelegate(OrgSearchResultCellDelegate* delegate) { m_delegate = delegate; }

    void initSubViews() override;
    void onAvatarClick();

    void layoutSubviews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    CircleAvatarView* m_ivAvatar = nullptr; // owned by the content view
    UIButton* m_btnFaceContent = nullptr;   // owned by the content view
    UILabel* m_lbName = nullptr;            // owned by the content view
    UILabel* m_lbMemo = nullptr;            // owned by the content view
    UILabel* m_orgNodeName = nullptr;       // owned by the content view
    UILabel* m_accountIDLab = nullptr;      // owned by the content view
    std::uint64_t m_uid = 0;
    OrgSearchResultCellDelegate* m_delegate = nullptr;
};
