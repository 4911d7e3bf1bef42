#include "weibo/handler/PictureWeiboCellHandler.h"

#include "weibo/core/WeiboImage.h"
#include "weibo/view/PictureWeiboCell.h"

#include "ui_framework/photo/MultiPhotoViewController.h"
#include "ui_framework/photo/PhotoRecord.h"

#include "foundation_sdk/model/ZEBModel.h"

#include "uikit/UIImageView.h"

namespace {

std::shared_ptr<WeiboImage> pictureAt(const QVariantList& pictures, qsizetype index)
{
    return index >= 0 && index < pictures.size() ? std::dynamic_pointer_cast<WeiboImage>(pictures[index].value<ZEBModelPtr>())
                                                 : nullptr;
}

} // namespace

PictureWeiboCellHandler::PictureWeiboCellHandler()
    : m_pictureWeiboCellForHeight(ZqBaseTableViewCell::create<PictureWeiboCell>(UITableViewCellStyle::Default,
                                                                                QStringLiteral("PictureWeiboCellForHeight")))
{
}

PictureWeiboCellHandler::~PictureWeiboCellHandler() = default;

bool PictureWeiboCellHandler::servesTopic(const YbQXEntpWeiboV2Topic& topic) const
{
    return isCardOf(topic, false, true);
}

TextWeiboCell* PictureWeiboCellHandler::measuringCell() const
{
    return m_pictureWeiboCellForHeight.get();
}

QString PictureWeiboCellHandler::reuseIdentifier() const
{
    return PictureWeiboCell::kReuseIdentifier;
}

TextWeiboCell* PictureWeiboCellHandler::makeCell() const
{
    return ZqBaseTableViewCell::create<PictureWeiboCell>(UITableViewCellStyle::Default, PictureWeiboCell::kReuseIdentifier);
}

void PictureWeiboCellHandler::wireOwnBlocks(TextWeiboCell* cell)
{
    auto* card = dynamic_cast<PictureWeiboCell*>(cell);
    if (!card)
        return;
    const std::weak_ptr<PictureWeiboCellHandler> weak = weakSelf(this);
    card->onMultiPicViewClick = [weak](MultiPicView* view, qsizetype index) {
        if (const auto self = weak.lock())
            self->onMultiPicViewClick(view, index);
    };
}

void PictureWeiboCellHandler::onMultiPicViewClick(MultiPicView* view, qsizetype index)
{
    if (!view)
        return;
    const QVariantList& pictures = view->imageList();
    if (pictures.size() == 1) {
        if (const auto picture = pictureAt(pictures, 0); picture) {
            const auto record = std::dynamic_pointer_cast<YbQXEntpWeiboV2Image>(picture);
            if (record && record->image_type == 1) {
                openBrowser(record->image_web_url);
                return;
            }
        }
    }
    onMultiPicViewClickAtNormalPicView(view, index);
}

void PictureWeiboCellHandler::onMultiPicViewClickAtNormalPicView(MultiPicView* view, qsizetype index)
{
    QList<PhotoRecordPtr> photos;
    QList<PhotoRecordPtr> thumbs;
    const QVariantList& pictures = view->imageList();
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const auto picture = pictureAt(pictures, i);
        photos << PhotoRecord::photoWithURL(QUrl(picture ? picture->image_big : QString()));
        thumbs << PhotoRecord::photoWithURL(QUrl(picture ? picture->image_small : QString()));
    }
    MultiPhotoViewController* browser = MultiPhotoViewController::initWithImage(photos, thumbs, 0, QString());
    browser->setPhotoIndex(index);
    QList<UIView*> views;
    for (UIImageView* picture : view->getPicViewArray())
        views << picture;
    browser->addAnimationViewArray(views);
    push(browser, false);
}
