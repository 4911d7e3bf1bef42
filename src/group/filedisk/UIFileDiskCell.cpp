#include "group/filedisk/UIFileDiskCell.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <algorithm>

namespace {

constexpr qreal kDiskCellIconSide = 32;
constexpr qreal kDiskCellStateWidth = 48;

} // namespace

UIFileDiskCell::UIFileDiskCell(const QString& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
    , m_icon(new UIImageView(QRectF(10, (kHeight - kDiskCellIconSide) / 2, kDiskCellIconSide, kDiskCellIconSide)))
    , m_name(new UILabel())
    , m_desc(new UILabel())
    , m_state(new UILabel())
    , m_stateImage(new UIImageView(QRectF(0, (kHeight - kDiskCellIconSide) / 2, kDiskCellIconSide, kDiskCellIconSide)))
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    m_name->setFont(UIFont::systemFontOfSize(15));
    m_name->setBackgroundColor(Qt::transparent);
    m_desc->setFont(UIFont::systemFontOfSize(11));
    m_desc->setTextColor(Qt::gray);
    m_desc->setBackgroundColor(Qt::transparent);
    m_state->setFont(UIFont::systemFontOfSize(11));
    m_state->setTextColor(Qt::blue);
    m_state->setTextAlignment(NSTextAlignment::Right);
    m_state->setBackgroundColor(Qt::transparent);
    for (UIView* part : {static_cast<UIView*>(m_icon), static_cast<UIView*>(m_name), static_cast<UIView*>(m_desc),
                         static_cast<UIView*>(m_state), static_cast<UIView*>(m_stateImage)})
        contentView()->addSubview(part);
}

void UIFileDiskCell::setIconName(const QString& name)
{
    m_iconName = name;
    m_icon->setImage(UIImage::imageNamed(name));
}

void UIFileDiskCell::setStateImage(const QString& name, const QString& highlightedName)
{
    m_stateImageName = name;
    m_stateImage->setImage(UIImage::imageNamed(name));
    m_stateImage->setHighlightedImage(UIImage::imageNamed(highlightedName.isEmpty() ? name : highlightedName));
}

void UIFileDiskCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    const qreal width = contentView()->bounds().width();
    const qreal textLeft = 10 + kDiskCellIconSide + 8;
    const qreal stateLeft = width - 10 - kDiskCellIconSide;
    const qreal textWidth = std::max<qreal>(0, stateLeft - kDiskCellStateWidth - 4 - textLeft);
    m_icon->setFrame(QRectF(10, (kHeight - kDiskCellIconSide) / 2, kDiskCellIconSide, kDiskCellIconSide));
    m_name->setFrame(QRectF(textLeft, 9, textWidth + kDiskCellStateWidth, 22));
    m_desc->setFrame(QRectF(textLeft, 32, textWidth, 18));
    m_state->setFrame(QRectF(stateLeft - kDiskCellStateWidth - 4, 32, kDiskCellStateWidth, 18));
    m_stateImage->setFrame(QRectF(stateLeft, (kHeight - kDiskCellIconSide) / 2, kDiskCellIconSide, kDiskCellIconSide));
}
