#include "weibo/view/QuenHomeMultiPicView.h"

QuenHomeMultiPicView::QuenHomeMultiPicView(const QRectF& frame) : MultiPicView(frame)
{
    setDelegate(this);
}

QuenHomeMultiPicView::~QuenHomeMultiPicView()
{
    setDelegate(nullptr);
}

void QuenHomeMultiPicView::setImageList(const QVariantList& imageList)
{
    drawMuitiPivViewWithImageList(imageList, m_isLocal, false, 0);
}

void QuenHomeMultiPicView::refreshContent()
{
    const QVariantList shown = imageList();
    drawMuitiPivViewWithImageList(shown, m_isLocal, false, 0);
}

void QuenHomeMultiPicView::handleSingleTap(qsizetype index)
{
    if (m_quenDelegate)
        m_quenDelegate->quenHomeMultiPicView(this, index);
}

void QuenHomeMultiPicView::multiPicView(MultiPicView*, qsizetype index)
{
    handleSingleTap(index);
}
