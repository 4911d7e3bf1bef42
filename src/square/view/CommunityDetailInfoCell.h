#pragma once

#include "uikit/UITableViewCell.h"

#include <memory>

struct CommunityDetailInfo;
class CommunityAndTeamIntroGotoCell;
class CommunityAvatarCell;
class CommunityTagGotoCell;
class UILabel;

// The header row of the community information page: the avatar area, the category, the tag
// row and the introduction row, which grows with the text. Its height for a record depends on
// the introduction alone (h + 280). Main thread.
class CommunityDetailInfoCell : public UITableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("CommunityDetailInfoCell");

    CommunityDetailInfoCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void drawCommunityDetailInfoCellWithCommunityInfo(const CommunityDetailInfo& info);
    double calculateCommunityDetailCellHeight(const CommunityDetailInfo& info) const;
    // The height of the text wrapped by characters within `size` (the name keeps the old one).
    static double getbuttonWidthWithText(const QString& text, const QSizeF& size, const QFont& font);

    CommunityAvatarCell* avatarCell() const { return m_avatarCell; }
    UILabel* typeLabel() const { return m_typeLabel; }
    UILabel* typeShowLabel() const { return m_typeShowLabel; }
    CommunityTagGotoCell* tagGotoCell() const { return m_tagGotoCell; }
    CommunityAndTeamIntroGotoCell* introGotoCell() const { return m_introGotoCell; }

private:
    CommunityAvatarCell* m_avatarCell = nullptr;              // owned by the content view
    UILabel* m_typeLabel = nullptr;                           // owned by the content view
    UILabel* m_typeShowLabel = nullptr;                       // owned by the content view
    CommunityTagGotoCell* m_tagGotoCell = nullptr;            // owned by the content view
    CommunityAndTeamIntroGotoCell* m_introGotoCell = nullptr; // owned by the content view
};
