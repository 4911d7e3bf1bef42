#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

struct TeamDetailInfo;
class CommunityAndTeamIntroGotoCell;
class CommunityAvatarCell;
class UILabel;

// The header row of the team information page: the avatar area, the category and the
// introduction row, which grows with the text. Its height for a record depends on the
// introduction alone (h + 215). Main thread.
class TeamDetailInfoCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TeamDetailInfoCell");

    TeamDetailInfoCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void drawTeamDetailInfoCellWithTeamInfo(const TeamDetailInfo& info);
    double calculateTeamDetailCellHeight(const TeamDetailInfo& info) const;

    CommunityAvatarCell* avatarCell() const { return m_avatarCell; }
    UILabel* typeLabel() const { return m_typeLabel; }
    UILabel* typeShowLabel() const { return m_typeShowLabel; }
    CommunityAndTeamIntroGotoCell* introGotoCell() const { return m_introGotoCell; }

private:
    CommunityAvatarCell* m_avatarCell = nullptr;              // owned by the content view
    UILabel* m_typeLabel = nullptr;                           // owned by the content view
    UILabel* m_typeShowLabel = nullptr;                       // owned by the content view
    CommunityAndTeamIntroGotoCell* m_introGotoCell = nullptr; // owned by the content view
};
