#pragma once

#include "uikit/UITableViewCell.h"

class UIImageView;
class UILabel;

// A row of a follow or fans list: the ring behind the avatar, the name, the fans and follow
// counts and the relation tag. Main thread.
class PeopleRelationCell : public UITableViewCell {
public:
    explicit PeopleRelationCell(const QString& reuseIdentifier);

    UIImageView* avatarView() const { return m_avatar; }
    UILabel* nameLabel() const { return m_name; }
    UILabel* fansCountLabel() const { return m_fansCount; }
    UILabel* followCountLabel() const { return m_followCount; }
    UILabel* relationTagLabel() const { return m_relationTag; }

private:
    UIImageView* m_avatar;     // owned as a subview
    UILabel* m_name;           // owned as a subview
    UILabel* m_fansCount;      // owned as a subview
    UILabel* m_followCount;    // owned as a subview
    UILabel* m_relationTag;    // owned as a subview
};
