#include "weibo/view/BaseMultiPicView.h"

#include "uikit/UIViewController.h"

BaseMultiPicView::BaseMultiPicView(const QRectF& frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
}

void BaseMultiPicView::removeAllViews()
{
    for (UIView* tile : std::as_const(m_arrPicImage)) {
        tile->removeFromSuperview();
        tile->deleteLater();
    }
    m_arrPicImage.clear();
}

QRectF BaseMultiPicView::getPicFrameOfIndex(qsizetype index) const
{
    const qsizetype columns = picColumns();
    const double step = m_fPicFrameSize + m_fPicFrameMargin;
    return QRectF(double(index % columns) * step, double(index / columns) * step, m_fPicFrameSize, m_fPicFrameSize);
}

void BaseMultiPicView::drawWeiboTopicImages(const QList<PickAssetPtr>& pictures, float x, float y)
{
    drawWeiboMultiImages(pictures, x, y);
}

void BaseMultiPicView::drawWeiboTopicImages(const QList<PickAssetPtr>& pictures, float x, float y, bool /*hasAddBtn*/)
{
    drawWeiboMultiImages(pictures, x, y);
}

void BaseMultiPicView::drawWeiboMultiImages(const QList<PickAssetPtr>& pictures, float x, float y)
{
    // Tiles of an earlier drawing would stay under the new ones and shift every tile's index.
    removeAllViews();
    for (qsizetype i = 0; i < pictures.size(); ++i)
        drawPicOfIndex(i);
    const qsizetype columns = picColumns();
    const qsizetype rows = (pictures.size() + columns - 1) / columns;
    const double step = m_fPicFrameSize + m_fPicFrameMargin;
    setFrame(QRectF(x, y, double(columns) * (m_fPicFrameSize + 3), double(rows) * step));
}
