#pragma once

#include "find_friend/junior_and_senior/view/detail/WelcomeEntryCell.h"
#include "find_friend/junior_and_senior/view/detail/WelcomePersonCell.h"

// The entry row of the junior's seniors, "发现学长学姐" beside a fixed picture. Main thread.
class MySeniorDefaultTitleCell : public WelcomeEntryCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("MySeniorDefaultTitleCell");

    MySeniorDefaultTitleCell(UITableViewCellStyle style, const QString& reuseIdentifier)
        : WelcomeEntryCell(style, reuseIdentifier, {QStringLiteral("whereIsSenior.png"), QStringLiteral("发现学长学姐"), 18, 150})
    {
    }
};

// One senior who tutors the junior, with the senior brother or sister tag. Main thread.
class MySeniorCell : public WelcomePersonCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("MySeniorCell");

    MySeniorCell(UITableViewCellStyle style, const QString& reuseIdentifier)
        : WelcomePersonCell(style, reuseIdentifier, QStringLiteral("mySeniorBrotherTag.png"),
                            QStringLiteral("mySeniorSisterTag.png"))
    {
    }

    CircleAvatarView* avaterView() const { return personAvatarView(); }
    UIImageView* seniorTagBackgroundView() const { return tagView(); }
};
