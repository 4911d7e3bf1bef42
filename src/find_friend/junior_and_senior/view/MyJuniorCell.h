#pragma once

#include "find_friend/junior_and_senior/view/detail/WelcomePersonCell.h"

// One junior whom the tutor agreed to tutor, with the junior brother or sister tag. Main thread.
class MyJuniorCell : public WelcomePersonCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("MyJuniorCell");

    MyJuniorCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    CircleAvatarView* avatarView() const { return personAvatarView(); }
    UIImageView* juniorTagBackgroundView() const { return tagView(); }
};
