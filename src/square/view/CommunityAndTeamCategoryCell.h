#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

class UIImageView;
class UILabel;

// A row of the category list in the community and team create forms: the category's name on a
// light grey band, and a check mark the form shows on the chosen row only. Main thread.
class CommunityAndTeamCategoryCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("CommunityAndTeamCategoryCell");

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    void initSubViews() override;
    void clearSubViewsContents() override;

    UILabel* categoryLabel() const { return m_categoryLabel; }
    UIImageView* markImageView() const { return m_markImageView; }

private:
    UILabel* m_categoryLabel = nullptr;     // owned by the content view
    UIImageView* m_markImageView = nullptr; // owned by the content view
};
