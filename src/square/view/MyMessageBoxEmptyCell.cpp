#include "square/view/MyMessageBoxEmptyCell.h"


#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr qreal kEmptyBoxPictureMargin = 20;
// Screens of at most 480 points get the lower tip.
constexpr qreal kEmptyBoxShortScreenHeight = 480;

} // namespace

MyMessageBoxEmptyCell::MyMessageBoxEmptyCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : ZqBaseTableViewCell(style, reuseIdentifier)
{
}

void MyMessageBoxEmptyCell::initSubViews()
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const QRectF content = contentView()->frame();
    m_topImageView = new UIImageView(QRectF(0, kEmptyBoxPictureMargin, content.width(), content.height() - 2 * kEmptyBoxPictureMargin));
    m_topImageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_topImageView->setBackgroundColor(Qt::transparent);
    m_topImageView->setImage(UIImage::imageNamed(QStringLiteral("mymessage_empty_cell_bg.png")));
    contentView()->addSubview(m_topImageView);

    const qreal tipHeight = gScreenHeight <= kEmptyBoxShortScreenHeight ? 120 : 150;
    m_tipLabel = new UILabel(QRectF(0, 0, m_topImageView->frame().width(), tipHeight));
    m_tipLabel->setBackgroundColor(Qt::transparent);
    m_tipLabel->setFont(UIFont::systemFontOfSize(16));
    m_tipLabel->setNumberOfLines(0);
    m_tipLabel->setTextColor(QColor(QStringLiteral("#9c9995")));
    m_tipLabel->setTextAlignment(NSTextAlignment::Center);
    m_topImageView->addSubview(m_tipLabel);
}
