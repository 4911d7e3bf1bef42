#include "weibo/view/PictureWeiboCell.h"

#include "foundation_sdk/model/ZEBModel.h"

#include "uikit/UIImageView.h"

namespace {

constexpr double kGridGap = 8;
constexpr double kDetailRightMargin = 8;

} // namespace

QVariantList weiboGridPictures(const YbQXEntpWeiboV2TopicPtr& topic, bool isLocal)
{
    QVariantList pictures;
    if (!topic)
        return pictures;
    if (isLocal) {
        for (const UIImage& image : topic->localImages.value_or(QList<UIImage>()))
            pictures.append(QVariant::fromValue(image));
        return pictures;
    }
    for (const YbQXEntpWeiboV2ImagePtr& image : topic->arrImage.value_or(QList<YbQXEntpWeiboV2ImagePtr>()))
        pictures.append(QVariant::fromValue(ZEBModelPtr(image)));
    return pictures;
}

PictureWeiboCell::~PictureWeiboCell()
{
    if (m_contentMultiView)
        m_contentMultiView->setDelegate(nullptr);
}

void PictureWeiboCell::initSubViews()
{
    TextWeiboCell::initSubViews();
    m_contentMultiView = new MultiPicView(QRectF());
    m_contentMultiView->setBackgroundColor(Qt::transparent);
    m_contentMultiView->setDelegate(this);
    topicBackView()->addSubview(m_contentMultiView);
}

double PictureWeiboCell::drawCellWithData(const QVariant& data)
{
    setWeiboTopic(data.value<YbQXEntpWeiboV2TopicPtr>());
    drawTopicBackView();
    double y = drawpersonInfoPart();
    y = drawContentPart(y);
    y = drawContentMultiViewPart(y);
    y = drawBottomPart(y);
    reSetTopicBackViewFrame(y);
    return y;
}

double PictureWeiboCell::cellHeightForWeiboCell(const QVariant& data)
{
    return drawCellWithData(data) + 5;
}

double PictureWeiboCell::layoutGrid(MultiPicView* grid, const QVariantList& pictures, bool isLocal, double x,
                                    double y, double detailWidth, double listWidth)
{
    const bool singleBig = cellLocation() == Detail;
    const double imageWidth = singleBig ? detailWidth : 0;
    const double height = MultiPicView::calMultiPicViewHeightWithImageList(pictures, isLocal, singleBig, imageWidth);
    grid->drawMuitiPivViewWithImageList(pictures, isLocal, singleBig, imageWidth);
    grid->setFrame(QRectF(x, y, singleBig ? detailWidth : listWidth, height));
    return height;
}

double PictureWeiboCell::drawContentMultiViewPart(double y)
{
    const YbQXEntpWeiboV2TopicPtr& topic = weiboTopic();
    // A microblog not yet on the server shows the pictures it was sent with.
    const bool isLocal = cellLocation() != Detail && topic && topic->tid == 0;
    const double height = layoutGrid(m_contentMultiView, weiboGridPictures(topic, isLocal), isLocal, kContentLeft,
                                     y + kGridGap, cardWidth() - kContentLeft - kDetailRightMargin, cardWidth() - kContentLeft);
    return y + kGridGap + height;
}

void PictureWeiboCell::multiPicView(MultiPicView* view, qsizetype index)
{
    if (onMultiPicViewClick)
        onMultiPicViewClick(view, index);
}
