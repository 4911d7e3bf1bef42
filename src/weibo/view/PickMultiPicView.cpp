#include "weibo/view/PickMultiPicView.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/photo/MultiPhotoViewController.h"
#include "ui_framework/photo/PhotoRecord.h"

#include "platform/Log.h"
#include "uikit/UIImageView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIViewController.h"

namespace {

// The browser's style with the delete button, untitled.
constexpr qint64 kBrowserStyleWithDelete = 3;

} // namespace

PickMultiPicView* PickMultiPicView::editorGrid()
{
    auto* grid = new PickMultiPicView(QRectF());
    grid->setBgColor(Qt::transparent);
    grid->setFPicFrameSize(kEditorTileSize);
    grid->setEnableDelete(true);
    return grid;
}

void PickMultiPicView::drawWeiboTopicImages(const QList<PickAssetPtr>& pictures, float x, float y)
{
    setArrSource(pictures);
    const qsizetype count = pictures.size();
    const bool withAddTile = count >= 1 && count < kMaxPictures && m_addPicAction;
    if (withAddTile || count != 1) {
        drawWeiboMultiImages(pictures, x, y);
        if (!withAddTile)
            return;
        drawPicOfIndex(arrPicImage().size());
        QRectF shape = frame();
        shape.setHeight(double(count / picColumns() + 1) * (fPicFrameSize() + fPicFrameMargin()));
        setFrame(shape);
        return;
    }
    removeAllViews();
    const QSizeF pixels = pictures.first()->fullScreenImg.size();
    const std::optional<QSizeF> shown = delegate()
        ? delegate()->filtImageSizeWithWidth(float(pixels.width()), float(pixels.height()))
        : std::nullopt;
    if (!shown)
        return;
    drawPicWithRect(QRectF(QPointF(0, 0), *shown), 0);
    setFrame(QRectF(QPointF(x, y), *shown));
}

void PickMultiPicView::drawWeiboTopicImages(const QList<PickAssetPtr>& pictures, float x, float y, bool /*hasAddBtn*/)
{
    setArrSource(pictures);
    drawWeiboMultiImages(pictures, x, y);
}

void PickMultiPicView::drawEditorPictures(const QList<PickAssetPtr>& pictures, float x, float y)
{
    if (!pictures.isEmpty() && pictures.first()->is3dPicture == 1)
        drawWeiboTopicImages(pictures, x, y, false);
    else
        drawWeiboTopicImages(pictures, x, y);
}

void PickMultiPicView::drawPicOfIndex(qsizetype index)
{
    drawPicWithRect(getPicFrameOfIndex(index), index);
}

void PickMultiPicView::drawPicWithRect(const QRectF& frame, qsizetype index)
{
    auto* tile = new UIImageView(frame);
    const bool isPicture = index < arrSource().size();
    if (isPicture) {
        tile->setContentMode(UIViewContentMode::ScaleAspectFill);
        tile->setClipsToBounds(true);
        tile->setImage(arrSource().at(index)->thumbImg);
    } else {
        tile->setImage(UIImage::imageNamed(QStringLiteral("weibo_addPic_normal.png")));
        tile->setHighlightedImage(UIImage::imageNamed(QStringLiteral("weibo_addPic_select.png")));
    }
    tile->setBackgroundColor(bgColor());
    tile->setUserInteractionEnabled(true);
    addSubview(tile);
    auto* tap = new UITapGestureRecognizer;
    tap->addTarget(tile, [this, isPicture](UIGestureRecognizer* recognizer) {
        if (recognizer->state() != UIGestureRecognizerState::Recognized)
            return;
        if (!isPicture) {
            if (m_addPicAction)
                m_addPicAction();
        } else if (m_enablePreview) {
            previewPicturesWithIndex(recognizer);
        }
    });
    tile->addGestureRecognizer(tap);
    appendTile(tile);
}

void PickMultiPicView::previewPicturesWithIndex(UIGestureRecognizer* tap)
{
    const qsizetype index = getImgIndex(tap ? tap->view() : nullptr);
    if (index < 0)
        return;
    UIViewController* parent = parentVC();
    if (!parent) {
        LOG_WARN(u"microblog: the picture grid has no screen to open the photo browser on");
        return;
    }
    QList<PhotoRecordPtr> photos;
    QList<PhotoRecordPtr> thumbs;
    for (const PickAssetPtr& picture : arrSource()) {
        photos << PhotoRecord::photoWithImage(picture->fullScreenImg);
        thumbs << PhotoRecord::photoWithImage(picture->thumbImg);
    }
    MultiPhotoViewController* browser = MultiPhotoViewController::initWithImage(photos, thumbs, kBrowserStyleWithDelete, QString());
    browser->setPhotoIndex(index);
    browser->setActionDelegate(dynamic_cast<MultiPhotoViewControllerActionDelegate*>(parent));
    zq_pushViewController(parent, browser, true);
}

double PickMultiPicView::calWbTopicImageListHeight(const QList<PickAssetPtr>& pictures, double extra) const
{
    if (pictures.isEmpty())
        return 0;
    if (pictures.size() == 1) {
        const QSizeF pixels = pictures.first()->fullScreenImg.size();
        const std::optional<QSizeF> shown = delegate()
            ? delegate()->filtImageSizeWithWidth(float(pixels.width()), float(pixels.height()))
            : std::nullopt;
        return (shown ? shown->height() : 0) + extra;
    }
    const double step = fPicFrameSize() + fPicFrameMargin();
    return double((pictures.size() - 1) / picColumns() + 1) * step + extra - fPicFrameMargin();
}
