#pragma once

#include "uikit/UITableViewCell.h"

class UIImageView;
class UILabel;
class UIPanddingLabel;

// A row of the identity choice: avatar in its frame, unit name, user name with the identity's
// type, the current-unit mark and a chevron. `cellType` 0 is the identity layout, any other
// value a title-only row.
class RoleSelectCell : public UITableViewCell {
public:
    RoleSelectCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    UIImageView* ivFaceBg() const { return m_ivFaceBg; }
    UIImageView* ivFaceContent() const { return m_ivFaceContent; }
    UIImageView* ivStatus() const { return m_ivStatus; }
    UIPanddingLabel* lbName() const { return m_lbName; }
    UILabel* lbMemo() const { return m_lbMemo; }
    UILabel* lbCurUser() const { return m_lbCurUser; }
    UIImageView* ivCellIcon() const { return m_ivCellIcon; }
    int cellType() const { return m_cellType; }
    void setCellType(int type);

    void layoutSubviews() override;

private:
    UIImageView* m_ivFaceBg;      // owned by the content view
    UIImageView* m_ivFaceContent; // owned by the content view
    UIImageView* m_ivStatus;      // owned by the content view
    UIPanddingLabel* m_lbName;    // owned by the content view
    UILabel* m_lbMemo;            // owned by the content view
    UILabel* m_lbCurUser;         // owned by the content view
    UIImageView* m_ivCellIcon;    // owned by the content view
    int m_cellType = 0;
};
