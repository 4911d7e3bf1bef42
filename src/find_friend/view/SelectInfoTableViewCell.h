#pragma once

#include "uikit/UITableViewCell.h"

class UIImageView;
class UILabel;

// A row of the pop-up selection list: the entry's text and, on the marked row, a check mark.
class SelectInfoTableViewCell : public UITableViewCell {
public:
    static constexpr qreal kRowHeight = 40;

    SelectInfoTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    qint64 index() const { return m_index; }
    void setIndex(qint64 index) { m_index = index; }
    // Shows the mark when this row is the marked one and the mark is on.
    void modifyIconStatusWithRow(qint64 currentSelectedRow, bool isGouShow);

    UILabel* placeLabel() const { return m_placeLabel; }
    UIImageView* selectedImgV() const { return m_selectedImgV; }

private:
    qint64 m_index = -1;
    UILabel* m_placeLabel = nullptr;       // owned by the content view
    UIImageView* m_selectedImgV = nullptr; // owned by the content view
};
