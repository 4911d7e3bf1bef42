#include "ui_framework/view/MultiPicView.h"

#include "ui_framework/detail/SkinImage.h"
#include "ui_framework/image/ImageLoader.h"

#include "weibo/core/WeiboImage.h"

#include "uikit/UIImageView.h"
#include "uikit/UITapGestureRecognizer.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

const QColor kPictureBackground = QColor::fromRgbF(0.980392f, 0.972549f, 0.960784f);

// The pixel size of a picture of the list: the image's own, or the record's.
QSizeF pictureSize(const QVariant& picture, bool isLocal)
{
    if (isLocal)
        return picture.value<UIImage>().size();
    if (const auto record = zeb_modelCast<WeiboImage>(picture))
        return {record->image_width, record->image_height};
    return {};
}

} // namespace

MultiPicView::MultiPicView(const QRectF& frame) : UIView(frame) {}

MultiPicView::~MultiPicView()
{
    for (const auto& load : std::as_const(m_loads))
        load->cancel();
}

void MultiPicView::drawMuitiPivViewWithImageList(const QVariantList& imageList, bool isLoocal, bool isSingleBig,
                                                 double imageWidth)
{
    m_imageList = imageList;
    m_isLocal = isLoocal;
    m_isSingleBig = isSingleBig;
    m_imageWidth = imageWidth;
    rebuild();
}

int MultiPicView::columnNumWithWeiboImages(const QVariantList& imageList)
{
    return imageList.size() == 4 ? 2 : 3;
}

QSizeF MultiPicView::filtImageSizeWithWidth(double width, double imageheight)
{
    constexpr double kSide = 120;
    constexpr double kLargest = 240;
    const double w = width;
    const double h = imageheight;
    if (w < kSide && h < kSide)
        return {w, h};
    const auto longerTo120 = [&] { return w >= h ? QSizeF(kSide, kSide * h / w) : QSizeF(kSide * w / h, kSide); };
    if (w <= kLargest && h <= kLargest)
        return longerTo120();
    // A picture far longer than wide (or the reverse) shows as a fixed strip.
    if (std::max(w, h) <= 3 * std::min(w, h))
        return longerTo120();
    return w >= h ? QSizeF(kSide, 35) : QSizeF(35, kSide);
}

QSizeF MultiPicView::filtSingleBigImageSizeWithWidth(double width, double imageheight, double imageWidth)
{
    constexpr double kKeptBelow = 220;
    if (width < kKeptBelow && imageheight < kKeptBelow)
        return {width, imageheight};
    return {imageWidth, width > 0 ? imageheight * imageWidth / width : 0};
}

double MultiPicView::calMultiPicViewHeightWithImageList(const QVariantList& imageList, bool isLoocal, bool isSingleBig,
                                                        double imageWidth, double picWidth, double picMargin)
{
    if (imageList.isEmpty())
        return 0;
    if (imageList.size() == 1) {
        const QSizeF size = pictureSize(imageList.first(), isLoocal);
        return (isSingleBig ? filtSingleBigImageSizeWithWidth(size.width(), size.height(), imageWidth)
                            : filtImageSizeWithWidth(size.width(), size.height()))
            .height();
    }
    const auto columns = columnNumWithWeiboImages(imageList);
    const auto rows = (imageList.size() + columns - 1) / columns;
    return double(rows) * picWidth + double(rows - 1) * picMargin;
}

void MultiPicView::rebuild()
{
    for (const auto& load : std::as_const(m_loads))
        load->cancel();
    m_loads.clear();
    for (UIImageView* view : std::as_const(m_imageViews)) {
        view->removeFromSuperview();
        delete view;
    }
    m_imageViews.clear();
    if (m_imageList.isEmpty())
        return;

    if (m_imageList.size() == 1) {
        const QSizeF size = pictureSize(m_imageList.first(), m_isLocal);
        const QSizeF shown = m_isSingleBig ? filtSingleBigImageSizeWithWidth(size.width(), size.height(), m_imageWidth)
                                           : filtImageSizeWithWidth(size.width(), size.height());
        addPicture(0, QRectF(QPointF(0, 0), shown));
        return;
    }
    const auto columns = columnNumWithWeiboImages(m_imageList);
    const double step = m_picWidth + m_picMargin;
    for (qsizetype i = 0; i < m_imageList.size(); ++i)
        addPicture(i, QRectF(double(i % columns) * step, double(i / columns) * step, m_picWidth, m_picWidth));
}

void MultiPicView::addPicture(qsizetype index, const QRectF& frame)
{
    auto* picture = new UIImageView(frame);
    picture->setTag(kFirstPictureTag + int(index));
    picture->setBackgroundColor(kPictureBackground);
    picture->setContentMode(UIViewContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    picture->setUserInteractionEnabled(true);

    const QVariant& item = m_imageList.at(index);
    QString kind;
    if (m_isLocal) {
        picture->setImage(item.value<UIImage>());
    } else if (const auto record = zeb_modelCast<WeiboImage>(item)) {
        const bool big = m_isSingleBig && m_imageList.size() == 1;
        const QUrl url(big ? record->image_big : record->image_small);
        QPointer<UIImageView> guard(picture);
        m_loads << ImageLoader::sharedManager().loadImageWithURL(
            url, ImageLoaderOption::RetryFailed, {},
            [guard](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool) {
                if (guard && !image.isNull())
                    guard->setImage(image);
            });
        kind = record->image_type == WeiboImage::kTypePanorama ? QStringLiteral("pan") : record->image_ext;
        auto* tap = new UITapGestureRecognizer;
        tap->addTarget(picture, [this, index](UIGestureRecognizer* recognizer) {
            if (recognizer->state() == UIGestureRecognizerState::Recognized && m_delegate)
                m_delegate->multiPicView(this, index);
        });
        picture->addGestureRecognizer(tap);
    }
    addTip(picture, kind);
    addSubview(picture);
    m_imageViews << picture;
}

void MultiPicView::addTip(UIImageView* picture, const QString& kind)
{
    QString tipName;
    if (kind == QLatin1String("gif"))
        tipName = QStringLiteral("card_giftip.png");
    else if (kind == QLatin1String("pan"))
        tipName = QStringLiteral("card_panoramatip.png");
    if (tipName.isEmpty())
        return;
    const QSizeF size = picture->frame().size();
    auto* tip = new UIImageView(QRectF(QPointF(size.width() - kTipSize.width(), size.height() - kTipSize.height()), kTipSize));
    tip->setImage(ui_framework::detail::skinImageNamed(tipName));
    picture->addSubview(tip);
}
