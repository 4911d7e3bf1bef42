#include "ui_framework/pull_refresh/RefreshFooterView.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {

constexpr double kStateFooterHeight = 45;

} // namespace

RefreshFooterView::RefreshFooterView(const QRectF& frame)
    : UIView(frame)
    , m_titleLabel(new UILabel(QRectF(0, 16, frame.width() / 2, 13)))
    , m_activityView(new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray))
{
    setBackgroundColor(QColor(0xe6, 0xe6, 0xe6));
    m_titleLabel->setTextAlignment(NSTextAlignment::Right);
    m_titleLabel->setFont(UIFont::systemFontOfSize(13));
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel->setTextColor(Qt::black);
    addSubview(m_titleLabel);
    m_activityView->setFrame(QRectF(frame.width() / 2 + 10, 0, 45, 45));
    m_activityView->startAnimating();
    addSubview(m_activityView);
    refreshFootViewWithState(StateNone);
}

void RefreshFooterView::showText(const QString& text, bool besideSpinner, bool spinning)
{
    const double width = frame().width();
    QRectF label = m_titleLabel->frame();
    label.setWidth(besideSpinner ? width / 2 : width);
    m_titleLabel->setFrame(label);
    m_titleLabel->setTextAlignment(besideSpinner ? NSTextAlignment::Right : NSTextAlignment::Center);
    m_titleLabel->setText(text);
    if (spinning)
        m_activityView->startAnimating();
    else
        m_activityView->stopAnimating();
}

void RefreshFooterView::refreshFootViewWithState(qint32 state)
{
    m_loadState = state;
    QRectF bounds = frame();
    const bool shown = state >= StatePullToLoad && state <= StateAtEnd;
    bounds.setHeight(shown ? kStateFooterHeight : 0);
    setFrame(bounds);
    setHidden(!shown);
    switch (state) {
    case StatePullToLoad:
        showText(QStringLiteral("上拉，加载更多"), false, false);
        break;
    case StateLoadingMore:
    case StateLoadingDefault:
        showText(QStringLiteral("加载中..."), true, true);
        if (m_delegate) {
            if (state == StateLoadingMore)
                m_delegate->loadMoreData(this);
            else
                m_delegate->loadDefaultData(this);
        }
        break;
    case StateAtEnd:
        showText(QStringLiteral("已经到底了～"), false, false);
        break;
    default:
        // Nothing shows at zero height; the line is left empty.
        showText(QString(), false, false);
        break;
    }
}
