#include "chat/view/HistoryToolBarView.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <initializer_list>

namespace {

UIButton* pagingButton(const char* normal, const char* highlighted)
{
    auto* button = new UIButton(UIButtonType::Custom);
    button->setImage(UIImage::imageNamed(QString::fromLatin1(normal)), UIControlStateFlag::Normal);
    button->setImage(UIImage::imageNamed(QString::fromLatin1(highlighted)), UIControlStateFlag::Highlighted);
    return button;
}

} // namespace

HistoryToolBarView::HistoryToolBarView(const QRectF& frame)
    : UIView(QRectF(frame.x(), frame.y(), frame.width(), kBarHeight))
{
    m_ivBg = new UIImageView(UIImage::imageNamed(QStringLiteral("tabBar_Bkg.png")));
    m_btnFirstPage = pagingButton("getFirstPageButton_normal.png", "getFirstPageButton_selected.png");
    m_btnPreviousPage = pagingButton("previousPageButton_normal.png", "previousPageButton_selected.png");
    m_lbPageInfo = new UILabel();
    m_lbPageInfo->setBackgroundColor(Qt::transparent);
    m_lbPageInfo->setTextColor(Qt::white);
    m_lbPageInfo->setFont(UIFont::systemFontOfSize(16));
    m_lbPageInfo->setTextAlignment(NSTextAlignment::Center);
    m_lbPageInfo->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    m_btnNextPage = pagingButton("nextPageButton_normal.png", "nextPageButton_selected.png");
    m_btnLastPage = pagingButton("getLastPageButton_normal.png", "getLastPageButton_select.png");
    m_btnExport = pagingButton("clearButton_normal.png", "clearButton_selected.png");
    m_btnExport->setAlpha(0);
    for (UIView* subview : std::initializer_list<UIView*>{m_ivBg, m_btnFirstPage, m_btnPreviousPage, m_lbPageInfo,
                                                         m_btnNextPage, m_btnLastPage, m_btnExport})
        addSubview(subview);
    setNeedsLayout();
}

void HistoryToolBarView::layoutSubviews()
{
    const double width = bounds().width();
    const double button = (width - kLabelWidth) / 4;
    m_ivBg->setFrame(QRectF(0, 0, width, kRowHeight));
    m_btnFirstPage->setFrame(QRectF(0, 0, button, kRowHeight));
    m_btnPreviousPage->setFrame(QRectF(button, 0, button, kRowHeight));
    m_lbPageInfo->setFrame(QRectF(2 * button, 0, kLabelWidth, kRowHeight));
    m_btnNextPage->setFrame(QRectF(2 * button + kLabelWidth, 0, button, kRowHeight));
    m_btnLastPage->setFrame(QRectF(3 * button + kLabelWidth, 0, button, kRowHeight));
}

void HistoryToolBarView::setPagingEnabled(bool enabled)
{
    for (UIButton* button : {m_btnFirstPage, m_btnPreviousPage, m_btnNextPage, m_btnLastPage})
        button->setEnabled(enabled);
}
