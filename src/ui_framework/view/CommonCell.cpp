#include "ui_framework/view/CommonCell.h"

#include "ui_framework/detail/SkinImage.h"
#include "ui_framework/image/UIImage_Tint.h"
#include "ui_framework/view/TableCellSelectColor.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr qreal kCommonCellArrowSize = 16;
constexpr qreal kCommonCellGap = 6;

UILabel* makeCommonCellLabel(const QColor& color, NSTextAlignment alignment)
{
    auto* label = new UILabel(QRectF());
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(color);
    label->setHighlightedTextColor(Qt::white);
    label->setFont(UIFont::systemFontOfSize(16));
    label->setTextAlignment(alignment);
    return label;
}

} // namespace

CommonCell::CommonCell(UITableViewCellStyle style, const QString& reuseIdentifier) : RevealCell(style, reuseIdentifier)
{
    auto* selected = new UIView(frame());
    selected->setBackgroundColor(tableCellSelectColor());
    setSelectedBackgroundView(selected);
    setBackgroundColor(Qt::transparent);
}

UILabel* CommonCell::titleLabel()
{
    if (!m_titleLabel) {
        m_titleLabel = makeCommonCellLabel(QColor(94, 80, 67), NSTextAlignment::Left);
        customContentView()->addSubview(m_titleLabel);
    }
    return m_titleLabel;
}

UILabel* CommonCell::contentLabel()
{
    if (!m_contentLabel) {
        m_contentLabel = makeCommonCellLabel(QColor(4, 57, 122), NSTextAlignment::Right);
        m_contentLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
        m_contentLabel->setNumberOfLines(0);
        customContentView()->addSubview(m_contentLabel);
    }
    return m_contentLabel;
}

UIImageView* CommonCell::iconImageView()
{
    if (!m_iconImageView) {
        m_iconImageView = new UIImageView(QRectF());
        customContentView()->addSubview(m_iconImageView);
    }
    return m_iconImageView;
}

UIImageView* CommonCell::contentImageView()
{
    if (!m_contentImageView) {
        m_contentImageView = new UIImageView(QRectF());
        customContentView()->addSubview(m_contentImageView);
    }
    return m_contentImageView;
}

UIImageView* CommonCell::accessoryImageView()
{
    if (!m_accessoryImageView) {
        m_accessoryImageView = new UIImageView(QRectF());
        customContentView()->addSubview(m_accessoryImageView);
    }
    return m_accessoryImageView;
}

void CommonCell::setIconStyle(qint64 style)
{
    if (style == m_iconStyle)
        return;
    m_iconStyle = style;
    setNeedsLayout();
}

void CommonCell::setCellStyle(qint64 style)
{
    if (style == m_cellStyle)
        return;
    m_cellStyle = style;
    setNeedsLayout();
}

void CommonCell::setAccessoryStyle(qint64 style)
{
    if (style == m_accessoryStyle)
        return;
    m_accessoryStyle = style;
    accessoryImageView();
    setNeedsLayout();
}

void CommonCell::layoutSubviews()
{
    RevealCell::layoutSubviews();
    const qreal W = customContentView()->bounds().width();
    const qreal H = customContentView()->bounds().height();

    QRectF icon;
    const QSizeF iconSize = iconImageView()->image().size();
    if (m_iconStyle == IconAtPictureSize && !iconSize.isEmpty())
        icon = QRectF(0, (H - iconSize.height()) / 2, iconSize.width(), iconSize.height());

    // Rows without an arrow share the width up to the right edge.
    qreal contentRight = W;
    QRectF arrow;
    if (m_accessoryStyle == AccessoryUnfold || m_accessoryStyle == AccessoryFold) {
        const QString name =
            m_accessoryStyle == AccessoryUnfold ? QStringLiteral("arrow_unfold-2.png") : QStringLiteral("arrow_stowed-2.png");
        accessoryImageView()->setImage(imageWithTintColor(ui_framework::detail::skinImageNamed(name), m_accessoryColor));
        arrow = QRectF(W - kCommonCellArrowSize, (H - kCommonCellArrowSize) / 2, kCommonCellArrowSize, kCommonCellArrowSize);
        contentRight = arrow.left();
    }

    const qreal freeWidth = contentRight - icon.right() - 2 * kCommonCellGap;
    QRectF title;
    QRectF content;
    QRectF picture;
    switch (m_cellStyle) {
    case TitleAndContent:
        title = QRectF(icon.right() + kCommonCellGap, 0, freeWidth / 3, H);
        content = QRectF(title.right() + kCommonCellGap, 0, 2 * freeWidth / 3 - kCommonCellGap, H);
        break;
    case TitleAndPicture: {
        title = QRectF(icon.right() + kCommonCellGap, 0, 80, H);
        const QSizeF pictureSize = contentImageView()->image().size();
        if (!pictureSize.isEmpty()) {
            const qreal side = H - 12;
            picture = QRectF(contentRight - kCommonCellGap - side, 6, side, side);
        }
        break;
    }
    case TitleOnly:
        title = QRectF(icon.right() + kCommonCellGap, 0, freeWidth, H);
        break;
    default:
        break;
    }
    contentLabel()->setTextAlignment(H > 46 ? NSTextAlignment::Left : NSTextAlignment::Right);

    titleLabel()->setFrame(title);
    contentLabel()->setFrame(content);
    iconImageView()->setFrame(icon);
    contentImageView()->setFrame(picture);
    accessoryImageView()->setFrame(arrow);
}
