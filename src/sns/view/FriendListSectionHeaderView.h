#pragma once

#include "uikit/UIView.h"

class UIImageView;
class UILabel;
class UILongPressGestureRecognizer;
class FriendListSectionHeaderView;

// Hears a friend-group header: a tap that flipped it open or closed, and the edit menu's
// "分组管理". Each operation is optional. Main thread.
class FriendListSectionHeaderViewDelegate {
public:
    virtual ~FriendListSectionHeaderViewDelegate() = default;
    virtual void clickSectionHeader(FriendListSectionHeaderView* /*header*/) {}
    virtual void clickSubgroup() {}
};

// The header of one friend group in the friend list: the open or closed arrow, the group's name
// and, at the right, its member count beside a people icon. A touch that ends on it flips the
// arrow; a press held 0.3 s without moving more than a point shows the edit menu with the
// group manager's item. Starts closed. Main thread.
class FriendListSectionHeaderView : public UIView {
public:
    static inline const QString kSubgroupMenuTitle = QStringLiteral("分组管理");
    static constexpr double kMenuPressSeconds = 0.3;
    static constexpr qreal kMenuPressMovement = 1;

    explicit FriendListSectionHeaderView(const QRectF& frame);

    bool arrowStatus() const { return m_arrowStatus; }
    // True open, false closed; changes the arrow.
    void setArrowStatus(bool open);
    void updateExpandImage();
    void setTitleWithName(const QString& name, qint64 friendNum);

    FriendListSectionHeaderViewDelegate* delegate() const { return m_delegate; }
    // Not owned: the list outlives its headers.
    void setDelegate(FriendListSectionHeaderViewDelegate* delegate) { m_delegate = delegate; }
    int section() const { return m_section; }
    void setSection(int section) { m_section = section; }
    UIImageView* expandImageView() const { return m_expandImageView; }
    UILabel* titleLabel() const { return m_titleLabel; }
    UIImageView* peopleImage() const { return m_peopleImage; }
    UILabel* peopleNumLabel() const { return m_peopleNumLabel; }

    bool canBecomeFirstResponder() const override { return true; }
    void layoutSubviews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;

private:
    void showSubgroupMenu();

    bool m_arrowStatus = false;
    int m_section = 0;
    FriendListSectionHeaderViewDelegate* m_delegate = nullptr;
    UIImageView* m_expandImageView;  // owned by this view
    UILabel* m_titleLabel;           // owned by this view
    UIImageView* m_peopleImage;      // owned by this view
    UILabel* m_peopleNumLabel;       // owned by this view
    UILongPressGestureRecognizer* m_longPress; // owned by this view
};
