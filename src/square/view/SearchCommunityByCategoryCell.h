#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class UIButton;
class UIImageView;
class UILabel;
struct CategoryInfo;

// The community search page's row of categories under the caption "分类查找": a grid of three
// columns of buttons, 42 points a row. A tap reports the first category of that name. Main
// thread.
class SearchCommunityByCategoryCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("SearchByCategorycell");
    static constexpr double kGridTop = 43; // the caption's bottom edge plus 17
    static constexpr double kGridRowStep = 42;

    SearchCommunityByCategoryCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void initSubViews() override;
    // 53 + 42 for each row of three; also kept in cellHeight and given to backImageView.
    double calculateCellHeight(const QList<std::shared_ptr<CategoryInfo>>& categories);
    void drawSearchCommunityCategoryCellWithCategoryList(const QList<std::shared_ptr<CategoryInfo>>& categories);
    void onclickcategoryButton(UIButton* button);

    UIImageView* lineImageView() const { return m_lineImageView; }
    UILabel* titleLabel() const { return m_titleLabel; }
    UIImageView* backImageView() const { return m_backImageView; }
    const QList<std::shared_ptr<CategoryInfo>>& categoryList() const { return m_categoryList; }
    double cellHeight() const { return m_cellHeight; }
    const QList<UIButton*>& categoryButtons() const { return m_buttons; }

    // Receives the tapped category; called only when set.
    std::function<void(const std::shared_ptr<CategoryInfo>& category)> JumpToSearchResultPage;

private:
    UIImageView* m_lineImageView = nullptr; // owned by the content view
    UILabel* m_titleLabel = nullptr;        // owned by the content view
    UIImageView* m_backImageView = nullptr; // owned by the content view
    QList<UIButton*> m_buttons;             // owned by backImageView, remade at each draw
    QList<std::shared_ptr<CategoryInfo>> m_categoryList;
    double m_cellHeight = 0;
};
