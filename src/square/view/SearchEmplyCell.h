#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

class UIImageView;
class UILabel;

// The row the square shows in place of a list with nothing to show: a picture with a tip text on
// a tip picture. Its users give the row the whole table's height and may set their own tip;
// the views keep the frames they were made with whatever the row's height. Main thread.
class SearchEmplyCell : public ZqBaseTableViewCell {
public:
    static inline const QString kDefaultTip = QStringLiteral("对不起，你要搜索的内容去了火星");

    SearchEmplyCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void initSubViews() override;

    UIImageView* iconImageView() const { return m_iconImageView; }
    UIImageView* tipImageView() const { return m_tipImageView; }
    UILabel* tipLabel() const { return m_tipLabel; }

private:
    UIImageView* m_iconImageView = nullptr; // owned by the content view
    UIImageView* m_tipImageView = nullptr;  // owned by the content view
    UILabel* m_tipLabel = nullptr;          // owned by the content view
};
