#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

ZqRefreshLoadMoreContentView::ZqRefreshLoadMoreContentView(const QRectF& frame)
    : UIView(frame)
    , m_activityView(new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray))
{
    setBackgroundColor(Qt::transparent);
    m_activityView->setHidden(true);
    addSubview(m_activityView);
}

UILabel* ZqRefreshLoadMoreContentView::messageLabel()
{
    if (!m_messageLabel) {
        m_messageLabel = new UILabel();
        m_messageLabel->setFont(UIFont::systemFontOfSize(14));
        m_messageLabel->setBackgroundColor(Qt::transparent);
        m_messageLabel->setTextColor(Qt::gray);
        addSubview(m_messageLabel);
    }
    return m_messageLabel;
}

void ZqRefreshLoadMoreContentView::setMessage(const QString& text)
{
    UILabel* label = messageLabel();
    label->setText(text);
    label->sizeToFit();
    label->setCenter(bounds().center());
}

void ZqRefreshLoadMoreContentView::layoutSubviews()
{
    UIView::layoutSubviews();
    if (m_messageLabel)
        m_messageLabel->setCenter(bounds().center());
    m_activityView->setCenter(bounds().center());
}

void ZqRefreshLoadMoreContentView::showActivityIndicatorView(bool show)
{
    if (show)
        m_activityView->startAnimating();
    else
        m_activityView->stopAnimating();
    m_activityView->setHidden(!show);
    if (m_messageLabel)
        m_messageLabel->setHidden(show);
    m_activityView->setCenter(bounds().center());
    setNeedsDisplay();
}

void ZqRefreshLoadMoreContentView::zq_refreshControl(ZqRefreshControl*, double, double progress)
{
    if (m_loadMoreFlag == LoadMoreNoMoreData)
        setMessage(platform::localizedString(QStringLiteral("ZqRefreshLoadMoreContainView_NoMore_Text")));
    else if (m_loadMoreFlag == LoadMoreAvailable)
        setMessage(platform::localizedString(progress < 1 ? QStringLiteral("ZqRefreshLoadMoreContainView_Normal_Draging_Text")
                                                          : QStringLiteral("ZqRefreshLoadMoreContainView_Normal_Release_Text")));
}

bool ZqRefreshLoadMoreContentView::zq_refreshControlCanTriggered(ZqRefreshControl*)
{
    return m_loadMoreFlag == LoadMoreAvailable;
}

void ZqRefreshLoadMoreContentView::zq_refreshControlWillTriggerRefresh(ZqRefreshControl*)
{
    showActivityIndicatorView(true);
}

void ZqRefreshLoadMoreContentView::zq_refreshControlWillFinishRefresh(ZqRefreshControl*)
{
    showActivityIndicatorView(false);
}
