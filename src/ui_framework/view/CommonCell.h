#pragma once

#include "ui_framework/view/RevealCell.h"

#include <QColor>

class UIImageView;
class UILabel;

// A general row on RevealCell: an icon at the left, a title, a content text or picture, and an
// arrow at the right tinted in a chosen colour. Three styles choose which appear and how the
// width is shared; every subview lives in customContentView() and is made on first use.
class CommonCell : public RevealCell {
public:
    enum IconStyle : qint64 { IconNone = 0, IconAtPictureSize = 1 };
    // 0: title and content text share the width (1 : 2); 1: an 80-point title and a square
    // content picture before the arrow; 3: the title alone; 2 and others: nothing shown.
    enum CellStyle : qint64 { TitleAndContent = 0, TitleAndPicture = 1, Empty = 2, TitleOnly = 3 };
    enum AccessoryStyle : qint64 { AccessoryNone = 0, AccessoryUnfold = 1, AccessoryFold = 2, AccessoryHidden = 3 };

    CommonCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    UILabel* titleLabel();
    UILabel* contentLabel();
    UIImageView* iconImageView();
    UIImageView* contentImageView();
    UIImageView* accessoryImageView();

    qint64 iconStyle() const { return m_iconStyle; }
    void setIconStyle(qint64 style);
    qint64 cellStyle() const { return m_cellStyle; }
    void setCellStyle(qint64 style);
    qint64 accessoryStyle() const { return m_accessoryStyle; }
    void setAccessoryStyle(qint64 style);
    QColor accessoryColor() const { return m_accessoryColor; }
    void setAccessoryColor(const QColor& color) { m_accessoryColor = color; }

    void layoutSubviews() override;

private:
    UILabel* m_titleLabel = nullptr; // each owned by customContentView once made
    UILabel* m_contentLabel = nullptr;
    UIImageView* m_iconImageView = nullptr;
    UIImageView* m_contentImageView = nullptr;
    UIImageView* m_accessoryImageView = nullptr;
    qint64 m_iconStyle = IconNone;
    qint64 m_cellStyle = TitleAndContent;
    qint64 m_accessoryStyle = AccessoryNone;
    QColor m_accessoryColor;
};
