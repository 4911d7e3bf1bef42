#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

class UIImageView;
class UILabel;
class UIView;

// A one-title link row on a light panel, with an arrow once it has a title (the group chat row
// of a joined community's home). Main thread.
class CommunityAndTeamLabelGotoCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("LabelGotoCell");

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    void initSubViews() override;
    void drawCellWithTitle(const QString& title);

    UIView* backImageView() const { return m_backImageView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UIImageView* gotoImageView() const { return m_gotoImageView; }

private:
    UIView* m_backImageView = nullptr;      // owned by the content view
    UILabel* m_nameLabel = nullptr;         // owned by the panel
    UIImageView* m_gotoImageView = nullptr; // owned by the panel
};
