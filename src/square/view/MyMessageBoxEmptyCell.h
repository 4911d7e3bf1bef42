#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

class UIImageView;
class UILabel;

// The row of a message box with nothing in it: a picture filling the row (20 points clear above
// and below) with the box's tip centred on it. Main thread.
class MyMessageBoxEmptyCell : public ZqBaseTableViewCell {
public:
    MyMessageBoxEmptyCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void initSubViews() override;

    UIImageView* topImageView() const { return m_topImageView; }
    UILabel* tipLabel() const { return m_tipLabel; }

private:
    UIImageView* m_topImageView = nullptr; // owned by the content view
    UILabel* m_tipLabel = nullptr;         // owned by the picture
};
