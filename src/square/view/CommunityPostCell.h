#pragma once

#include "square/view/PostListBaseCell.h"

// The post card of a community's and a team's post lists: the plain foot (praise and comment
// only), since managing a post happens on its detail screen. Main thread.
class CommunityPostCell : public PostListBaseCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("CommunityPostTableViewCell");

    using PostListBaseCell::PostListBaseCell;

    void initSubViews() override;
};
