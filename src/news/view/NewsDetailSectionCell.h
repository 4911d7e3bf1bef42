#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

class UIImageView;
class UILabel;

// The header row of the article's praise and comment blocks: a short title and a thin line
// to the right of it. Main thread.
class NewsDetailSectionCell : public ZqBaseTableViewCell {
public:
    static inline const QString kIdentifier = QStringLiteral("SectionCell");

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    static double getCellHeight() { return 25; }
    void initSubViews() override;

    UILabel* tipLabel() const { return m_tipLabel; }
    UIImageView* lineImageView() const { return m_lineImageView; }

private:
    UILabel* m_tipLabel = nullptr;          // owned by the content view
    UIImageView* m_lineImageView = nullptr; // owned by the content view
};
