#include "square/view/SearchCommunityByCategoryCell.h"

#include "square/model/CommunityRecords.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Log.h"

namespace {

const QColor kCategoryRowBackground(0xf0, 0xf0, 0xf0);
const QColor kCategoryCaptionColor(0xc2, 0xc2, 0xc2);
constexpr qsizetype kCategoryColumns = 3;

} // namespace

SearchCommunityByCategoryCell::SearchCommunityByCategoryCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : ZqBaseTableViewCell(style, reuseIdentifier)
{
}

void SearchCommunityByCategoryCell::initSubViews()
{
    ZqBaseTableViewCell::initSubViews();
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    setBackgroundColor(kCategoryRowBackground);
    const qreal width = contentView()->bounds().width();
    m_lineImageView = new UIImageView(QRectF(9, 20, width - 18, 1));
    m_lineImageView->setBackgroundColor(kCategoryCaptionColor);
    contentView()->addSubview(m_lineImageView);
    m_titleLabel = new UILabel(QRectF(128, 14, width - 256, 12));
    m_titleLabel->setText(QStringLiteral("分类查找"));
    m_titleLabel->setFont(UIFont::systemFontOfSize(12));
    m_titleLabel->setTextColor(kCategoryCaptionColor);
    m_titleLabel->setTextAlignment(NSTextAlignment::Center);
    m_titleLabel->setBackgroundColor(kCategoryRowBackground);
    contentView()->addSubview(m_titleLabel);
    m_backImageView = new UIImageView(QRectF(9, kGridTop, 300, 0));
    m_backImageView->setUserInteractionEnabled(true);
    contentView()->addSubview(m_backImageView);
}

double SearchCommunityByCategoryCell::calculateCellHeight(const QList<std::shared_ptr<CategoryInfo>>& categories)
{
    const qsizetype rows = (categories.size() + kCategoryColumns - 1) / kCategoryColumns;
    QRectF grid = m_backImageView->frame();
    grid.setHeight(kGridRowStep * double(rows));
    m_backImageView->setFrame(grid);
    m_cellHeight = grid.bottom() + 10;
    return m_cellHeight;
}

void SearchCommunityByCategoryCell::drawSearchCommunityCategoryCellWithCategoryList(const QList<std::shared_ptr<CategoryInfo>>& categories)
{
    calculateCellHeight(categories);
    m_categoryList = categories;
    qDeleteAll(m_buttons);
    m_buttons.clear();
    const UIImage background = UIImage::imageNamed(QStringLiteral("apply_reason.png"));
    for (qsizetype i = 0; i < categories.size(); ++i) {
        auto* button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(QRectF(100 * double(i % kCategoryColumns), kGridRowStep * double(i / kCategoryColumns), 99, 41));
        button->setBackgroundImage(background, UIControlStateFlag::Normal);
        button->setTitle(categories.at(i) ? categories.at(i)->name : QString(), UIControlStateFlag::Normal);
        button->setTitleColor(QColor(0x54, 0x53, 0x53), UIControlStateFlag::Normal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        button->addAction(UIControlEvent::TouchUpInside, [this](UIControl* sender, UIEvent*) {
            onclickcategoryButton(static_cast<UIButton*>(sender));
        });
        m_backImageView->addSubview(button);
        m_buttons.append(button);
    }
}

void SearchCommunityByCategoryCell::onclickcategoryButton(UIButton* button)
{
    const QString title = button ? button->titleForState(UIControlStateFlag::Normal) : QString();
    LOG_INFO("---- %@", title);
    auto category = std::make_shared<CategoryInfo>();
    for (const std::shared_ptr<CategoryInfo>& listed : m_categoryList)
        if (listed && listed->name == title) {
            category->name = listed->name;
            category->categoryId = listed->categoryId;
            break;
        }
    LOG_INFO("---- 跳转到搜索结果页面");
    if (JumpToSearchResultPage)
        JumpToSearchResultPage(category);
}
