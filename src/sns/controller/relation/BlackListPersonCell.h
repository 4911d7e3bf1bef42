#pragma once

#include "uikit/UITableViewCell.h"

class UIButton;
class UIImageView;
class UILabel;

// A row of the black list: the ring behind the avatar, the name and the remove button. Main
// thread.
class BlackListPersonCell : public UITableViewCell {
public:
    explicit BlackListPersonCell(const QString& reuseIdentifier);

    UIImageView* avatarView() const { return m_avatar; }
    UILabel* nameLabel() const { return m_name; }
    UIButton* removeButton() const { return m_remove; }

private:
    UIImageView* m_avatar; // owned as a subview
    UILabel* m_name;       // owned as a subview
    UIButton* m_remove;    // owned as a subview
};
