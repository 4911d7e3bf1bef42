#pragma once

#include "org/view/UserCell.h"

class UILabel;

// A member row of the member management screen: the contact row with the member's role
// ("群主", "管理员" or nothing) right-aligned at the end while the row's delete button is
// hidden. Main thread.
class GroupMemberCell : public UserCell {
public:
    GroupMemberCell(UITableViewCellStyle style, const QString& reuseIdentifier, qint32 buttonStyle);

    UILabel* lbGrade() const { return m_lbGrade; }

    void layoutSubviews() override;

private:
    UILabel* m_lbGrade; // owned by the content view
};
