#pragma once

#include "uikit/UITableViewCell.h"

class UIButton;
class UIImageView;
class UIPanddingLabel;

// A row of the saved-account drop-down: the account's avatar, its text and a delete button.
class LoginUserListViewCell : public UITableViewCell {
public:
    enum Position { Middle = 1, Last = 2 };

    LoginUserListViewCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    UIImageView* ivAvatar() const { return m_ivAvatar; }
    UIPanddingLabel* lbText() const { return m_lbText; }
    UIButton* btnDel() const { return m_btnDel; }
    int ePos() const { return m_ePos; }
    void setEPos(int position) { m_ePos = position; }
    bool showUserAvatar() const { return m_showUserAvatar; }
    void setShowUserAvatar(bool show);

    void layoutSubviews() override;

private:
    UIImageView* m_ivAvatar;  // owned by the content view
    UIPanddingLabel* m_lbText; // owned by the content view
    UIButton* m_btnDel;       // owned by the content view
    int m_ePos = Middle;
    bool m_showUserAvatar = true;
};
