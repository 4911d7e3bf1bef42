#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "uikit/UIButton.h"

#include <functional>
#include <memory>

class ImageLoadOperation;
class UIImageView;
class UILabel;
struct CategoryInfo;

// One category of the grid: its picture, name and introduction, 155 x 100 points. Main thread.
class HotGroupCategoryItem : public UIButton {
public:
    static constexpr qreal kWidth = 155;
    static constexpr qreal kHeight = 100;

    explicit HotGroupCategoryItem(const QRectF& frame);
    ~HotGroupCategoryItem() override;

    void drawHotGroupCategoryItemWithCategory(const std::shared_ptr<CategoryInfo>& category);

    UIImageView* iconImageView() const { return m_iconImageView; }
    UILabel* cateTitleLabel() const { return m_cateTitleLabel; }
    UILabel* detailLabel() const { return m_detailLabel; }

private:
    UIImageView* m_iconImageView = nullptr; // owned by the item
    UILabel* m_cateTitleLabel = nullptr;    // owned by the item
    UILabel* m_detailLabel = nullptr;       // owned by the item
    std::shared_ptr<ImageLoadOperation> m_iconLoad;
};

// The grid of all team categories, two a line on one card, with a line between the columns and
// between item lines (none above a last line of one). A reused cell adds or drops items and
// lines to fit the categories it is drawn with. Main thread.
class HotGroupCategoryCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("HotGroupCategoryCell");

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    // One 100-point line per two categories, a last single one included.
    static qreal calculateCellHeightWithCateCount(qint64 count);

    void initSubViews() override;
    void drawCellWithCategories(const QList<std::shared_ptr<CategoryInfo>>& categories);
    void itemClick(HotGroupCategoryItem* item);

    void updateItemWithCateArrayCount(qint64 count);
    void updateitemArrayFrame();
    void updateLineWithCateArrayCount(qint64 count);
    void updateLineFrame();

    UIImageView* backgroundImageView() const { return m_backgroundImageView; }
    const QList<UIImageView*>& horizontalLineArray() const { return m_horizontalLineArray; }
    UIImageView* verticalLineView() const { return m_verticalLineView; }
    const QList<HotGroupCategoryItem*>& itemArray() const { return m_itemArray; }

    std::function<void(quint64 index)> clickBlock;

private:
    UIImageView* m_backgroundImageView = nullptr; // owned by the content view
    UIImageView* m_verticalLineView = nullptr;    // owned by the card
    QList<UIImageView*> m_horizontalLineArray;    // owned by the content view
    QList<HotGroupCategoryItem*> m_itemArray;     // owned by the content view
};
