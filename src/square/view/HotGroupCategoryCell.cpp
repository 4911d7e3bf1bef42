#include "square/view/HotGroupCategoryCell.h"

#include "square/model/CommunityRecords.h"
#include "square/view/detail/SquareRemoteImage.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kGridCardLeft = 5;
constexpr qreal kGridCardWidth = 310;
constexpr qreal kGridLineInset = 15;
constexpr qreal kGridLineThickness = 0.5;
constexpr qint64 kGridFirstItemCount = 4;
const QColor kGridLineColor(0xe3, 0xe3, 0xe3);

UILabel* makeLabelGrid(const QRectF& frame, qreal fontSize, const QColor& color)
{
    auto* label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

HotGroupCategoryItem::HotGroupCategoryItem(const QRectF& frame)
    : UIButton(UIButtonType::Custom, frame)
{
    m_iconImageView = new UIImageView(QRectF(20, 25, 50, 50));
    addSubview(m_iconImageView);
    m_cateTitleLabel = makeLabelGrid(QRectF(85, 25, frame.width() - 100, 20), 12, Qt::black);
    addSubview(m_cateTitleLabel);
    m_detailLabel = makeLabelGrid(QRectF(85, 45, frame.width() - 100, frame.height() - 70), 10, Qt::gray);
    m_detailLabel->setNumberOfLines(0);
    addSubview(m_detailLabel);
}

HotGroupCategoryItem::~HotGroupCategoryItem() = default;

void HotGroupCategoryItem::drawHotGroupCategoryItemWithCategory(const std::shared_ptr<CategoryInfo>& category)
{
    if (!category)
        return;
    square_images::setImageWithURL(m_iconImageView, category->avatar,
                                   UIImage::imageNamed(QStringLiteral("SystemAvatar/avatar_placeholder.png")), m_iconLoad);
    m_cateTitleLabel->setText(category->name);
    m_detailLabel->setText(category->intro);
}

qreal HotGroupCategoryCell::calculateCellHeightWithCateCount(qint64 count)
{
    return std::ceil(float(count) / 2.0F) * HotGroupCategoryItem::kHeight;
}

void HotGroupCategoryCell::initSubViews()
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const qreal height = contentView()->frame().height();
    m_backgroundImageView = new UIImageView(QRectF(kGridCardLeft, 0, kGridCardWidth, height));
    m_backgroundImageView->setImage(UIImage::imageNamed(QStringLiteral("square_cell_back.png"))
                                        .resizableImageWithCapInsets(UIEdgeInsets{3, 3, 3, 3}));
    m_backgroundImageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    contentView()->addSubview(m_backgroundImageView);
    m_verticalLineView = new UIImageView(QRectF(kGridCardWidth / 2, 25, kGridLineThickness, std::max<qreal>(height - 50, 0)));
    m_verticalLineView->setBackgroundColor(kGridLineColor);
    m_verticalLineView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleHeight);
    m_backgroundImageView->addSubview(m_verticalLineView);
    updateItemWithCateArrayCount(kGridFirstItemCount);
}

void HotGroupCategoryCell::drawCellWithCategories(const QList<std::shared_ptr<CategoryInfo>>& categories)
{
    updateItemWithCateArrayCount(categories.size());
    for (qsizetype i = 0; i < m_itemArray.size(); ++i)
        m_itemArray.at(i)->drawHotGroupCategoryItemWithCategory(categories.at(i));
}

void HotGroupCategoryCell::itemClick(HotGroupCategoryItem* item)
{
    const qsizetype index = m_itemArray.indexOf(item);
    if (clickBlock && index >= 0)
        clickBlock(quint64(index));
}

void HotGroupCategoryCell::updateItemWithCateArrayCount(qint64 count)
{
    while (m_itemArray.size() < count) {
        auto* item = new HotGroupCategoryItem(QRectF(0, 0, HotGroupCategoryItem::kWidth, HotGroupCategoryItem::kHeight));
        item->addAction(UIControlEvent::TouchUpInside, [this, item](UIControl*, UIEvent*) { itemClick(item); });
        contentView()->addSubview(item);
        m_itemArray.append(item);
    }
    while (m_itemArray.size() > std::max<qint64>(count, 0)) {
        HotGroupCategoryItem* surplus = m_itemArray.takeLast();
        surplus->removeFromSuperview();
        delete surplus;
    }
    updateitemArrayFrame();
}

void HotGroupCategoryCell::updateitemArrayFrame()
{
    for (qsizetype i = 0; i < m_itemArray.size(); ++i) {
        QRectF frame = m_itemArray.at(i)->frame();
        frame.moveTo(qreal(i % 2) * HotGroupCategoryItem::kWidth + kGridCardLeft, qreal(i / 2) * HotGroupCategoryItem::kHeight);
        m_itemArray.at(i)->setFrame(frame);
    }
    updateLineWithCateArrayCount(m_itemArray.size());
}

void HotGroupCategoryCell::updateLineWithCateArrayCount(qint64 count)
{
    const qint64 wanted = std::max<qint64>(count / 2 - 1, 0);
    while (m_horizontalLineArray.size() < wanted) {
        auto* line = new UIImageView(QRectF(kGridLineInset, 0, contentView()->frame().width() - 2 * kGridLineInset, kGridLineThickness));
        line->setBackgroundColor(kGridLineColor);
        contentView()->addSubview(line);
        m_horizontalLineArray.append(line);
    }
    while (m_horizontalLineArray.size() > wanted) {
        UIImageView* surplus = m_horizontalLineArray.takeLast();
        surplus->removeFromSuperview();
        delete surplus;
    }
    updateLineFrame();
}

void HotGroupCategoryCell::updateLineFrame()
{
    for (qsizetype j = 0; j < m_horizontalLineArray.size(); ++j) {
        UIImageView* line = m_horizontalLineArray.at(j);
        QRectF frame = line->frame();
        frame.moveTop(HotGroupCategoryItem::kHeight * qreal(j + 1));
        line->setFrame(frame);
        contentView()->bringSubviewToFront(line);
    }
}
