#include "lottery/view/LotteryCell.h"

#include "ui_framework/image/ImageLoader.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

#include <QPointer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

const QString kPlaceholder = u"lottery_default.png"_s;

} // namespace

LotteryCell::LotteryCell(const QRectF& frame)
    : UIView(frame),
      m_cellFrame(frame),
      m_imgNormal(UIImage::imageNamed(u"lottery_objbg3.png"_s)),
      m_imgSel(UIImage::imageNamed(u"lottery_sel.png"_s))
{
    const qreal w = frame.width();
    const qreal h = frame.height();
    m_imgCellBgImg = new UIImageView(QRectF(0, 0, w, h));
    m_imgCellBgImg->setImage(m_imgNormal);
    addSubview(m_imgCellBgImg);

    m_imgCellShowImg = new UIImageView(QRectF((w - h + 20) / 2, 5, h - 20, h - 20));
    m_imgCellShowImg->setImage(UIImage::imageNamed(kPlaceholder));
    addSubview(m_imgCellShowImg);

    const bool tallRetina = UIScreen::mainScreen()->currentModeSize() == QSizeF(640, 1136);
    m_lblCellDescrip = new UILabel(QRectF(0, tallRetina ? h - 28 : h - 21, w, 23));
    // The category's picture reaches under the name, and a picture may be as white as the
    // name: a dark veil behind the name keeps it readable over any picture.
    m_lblCellDescrip->setBackgroundColor(QColor(0, 0, 0, 110));
    m_lblCellDescrip->setFont(UIFont::systemFontOfSize(10));
    m_lblCellDescrip->setTextColor(Qt::white);
    m_lblCellDescrip->setTextAlignment(NSTextAlignment::Center);
    m_lblCellDescrip->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    addSubview(m_lblCellDescrip);
}

LotteryCell::~LotteryCell()
{
    if (m_imageLoad)
        m_imageLoad->cancel();
}

void LotteryCell::setSeled(bool selected)
{
    m_seled = selected;
    m_imgCellBgImg->setImage(selected ? m_imgSel : m_imgNormal);
}

void LotteryCell::setCellDescrip(const QString& text)
{
    m_lblCellDescrip->setText(text);
}

void LotteryCell::setCellImageNormal(const QString& url)
{
    if (m_imageLoad)
        m_imageLoad->cancel();
    m_imageLoad.reset();
    m_imgCellShowImg->setImage(UIImage::imageNamed(kPlaceholder));
    if (url.isEmpty())
        return;
    const QPointer<UIImageView> picture(m_imgCellShowImg);
    m_imageLoad = ImageLoader::sharedManager().loadImageWithURL(
        QUrl(url), {}, {}, [picture](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool) {
            if (picture && !image.isNull())
                picture->setImage(image);
        });
}
