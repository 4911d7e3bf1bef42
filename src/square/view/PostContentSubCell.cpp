#include "square/view/PostContentSubCell.h"

#include "square/model/PostInfo.h"
#include "square/view/PostDocumentLayout.h"
#include "square/view/PostElementViews.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "weibo/core/WeiboImage.h"

#include "foundation_sdk/model/ZEBModel.h"

namespace {

constexpr qreal kGridX = 7;
constexpr qreal kDocumentX = 10;
constexpr qreal kGridGapBelowText = 10;
constexpr qreal kPicturesExtra = 11;

// The number at the start of a text (digits only), 0 when it starts with none.
double leadingNumber(QStringView text)
{
    qsizetype end = 0;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
        ++end;
    return end == 0 ? 0 : text.first(end).toDouble();
}

// The address without the extension of its last path part.
QString withoutExtension(const QString& url)
{
    const qsizetype lastSlash = url.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = url.lastIndexOf(QLatin1Char('.'));
    return dot > lastSlash + 1 ? url.left(dot) : url;
}

} // namespace

PostContentSubCell::PostContentSubCell(const QRectF& frame)
    : UIView(frame)
{
    m_contentPicsView = new MultiPicView(QRectF(kGridX, 0, frame.width() - 2 * kGridX, 0));
    m_contentPicsView->setPicWidth(kPictureSide);
    m_contentPicsView->setPicMargin(kPictureSpacing);
    m_contentPicsView->setDelegate(this);
    addSubview(m_contentPicsView);

    m_documentView = new STDocumentView(QRectF());
    m_documentView->setBackgroundColor(Qt::transparent);
    m_documentView->setDelegate(this);
    addSubview(m_documentView);
}

PostContentSubCell::~PostContentSubCell()
{
    m_documentView->setDelegate(nullptr);
    m_contentPicsView->setDelegate(nullptr);
}

double PostContentSubCell::pictureGridHeight(const QVariantList& pictures)
{
    return MultiPicView::calMultiPicViewHeightWithImageList(pictures, false, false, 0, kPictureSide, kPictureSpacing);
}

double PostContentSubCell::calculateCellHeightWithPostInfo(const std::shared_ptr<PostInfo>& post)
{
    if (!post || !post->document())
        return 0;
    double height = post_document::layout(*post->document(), gScreenWidth - 20, kListLines).height();
    if (!post->imageURLs.isEmpty())
        height += pictureGridHeight(getImageArray(post->imageURLs)) + kPicturesExtra;
    return height;
}

void PostContentSubCell::drawCellWithPostInfo(const std::shared_ptr<PostInfo>& post)
{
    m_documentView->setFrame(QRectF());
    m_contentPicsView->setFrame(QRectF());
    const STDocumentPtr document = post ? post->document() : nullptr;
    if (document) {
        const QSizeF size = post_document::layout(*document, gScreenWidth - 20, kListLines);
        m_documentView->setDocument(document);
        m_documentView->setFrame(QRectF(QPointF(kDocumentX, 0), size));
    } else {
        m_documentView->setDocument(nullptr);
    }
    m_documentView->setNeedsLayout();
    m_documentView->setNeedsDisplay();

    const QVariantList pictures = post ? getImageArray(post->imageURLs) : QVariantList();
    if (!pictures.isEmpty()) {
        m_contentPicsView->setFrame(QRectF(kGridX, m_documentView->frame().bottom() + kGridGapBelowText,
                                           frame().width() - 2 * kGridX, pictureGridHeight(pictures)));
    }
    // Drawing an empty list removes the old pictures.
    m_contentPicsView->drawMuitiPivViewWithImageList(pictures, false, false, 0);
}

QVariantList PostContentSubCell::getImageArray(const QStringList& urls)
{
    QVariantList pictures;
    pictures.reserve(urls.size());
    for (const QString& url : urls)
        pictures.append(QVariant::fromValue(ZEBModelPtr(getImageWithImageUrl(url))));
    return pictures;
}

std::shared_ptr<YbQXEntpWeiboV2Image> PostContentSubCell::getImageWithImageUrl(const QString& url)
{
    auto picture = std::make_shared<YbQXEntpWeiboV2Image>();
    picture->image_big = url;
    picture->image_small = url;
    const QString name = withoutExtension(url);
    const qsizetype lastUnderscore = name.lastIndexOf(QLatin1Char('_'));
    if (lastUnderscore < 0) {
        picture->image_width = kPictureSide;
        picture->image_height = kPictureSide;
        return picture;
    }
    picture->image_height = leadingNumber(QStringView(name).sliced(lastUnderscore + 1));
    const QStringView before = QStringView(name).first(lastUnderscore);
    if (const qsizetype widthUnderscore = before.lastIndexOf(QLatin1Char('_')); widthUnderscore >= 0)
        picture->image_width = leadingNumber(before.sliced(widthUnderscore + 1));
    return picture;
}

UIView* PostContentSubCell::viewForElement(const STElementPtr& element)
{
    return post_element_views::viewForElement(
        element, post_element_views::tapsCallingBlocksOf(this, &PostContentSubCell::jumpToUserHome, &PostContentSubCell::urlClickBlock),
        post_element_views::Pictures::None);
}

void PostContentSubCell::multiPicView(MultiPicView* view, qsizetype index)
{
    if (jumpToLookPicBlock)
        jumpToLookPicBlock(view->imageList(), index);
}
