#include "org/address_book/controller/detail/AddrBookPages.h"

#include "ui_framework/view/CustomSegmentControl.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIViewController.h"

#include <algorithm>

namespace addr_book_detail {

void AddrBookPages::build(UIViewController* screen, const QStringList& titles, CustomSegmentControlDelegate* barDelegate)
{
    m_screen = screen;
    UIView* root = screen->view();
    const QRectF bounds = root->bounds();
    root->setBackgroundColor(QColor(237, 237, 237));

    m_tabBarView = new CustomSegmentControl(QRectF(0, gNavigationHeaderHeight, bounds.width(), kBarHeight), titles.size());
    m_tabBarView->setTitleArray(titles);
    m_tabBarView->setDelegate(barDelegate);
    m_tabBarView->backgroundImageView()->setImage(UIImage::imageNamed(QStringLiteral("three_tab_bkg.png")));
    m_tabBarView->setNormalTitleColor(Qt::white);
    m_tabBarView->setSelectTitleColor(QColor(0xf7, 0xb0, 0x2d));
    root->addSubview(m_tabBarView);

    m_selectImageView = new UIImageView(QRectF(0, kBarHeight - kMarkerHeight, kMarkerWidth, kMarkerHeight));
    m_selectImageView->setImage(UIImage::imageNamed(QStringLiteral("chat_selected_lbl.png")));
    m_tabBarView->addSubview(m_selectImageView);

    const qreal top = gNavigationHeaderHeight + kBarHeight;
    m_contentView = new UIView(QRectF(0, top, bounds.width(), std::max<qreal>(bounds.height() - top, 0)));
    m_contentView->setBackgroundColor(Qt::transparent);
    root->addSubview(m_contentView);
}

QRectF AddrBookPages::pageFrame() const
{
    return m_contentView ? QRectF(QPointF(0, 0), m_contentView->frame().size()) : QRectF();
}

void AddrBookPages::addPage(UIViewController* page)
{
    m_pages.append(page);
    if (page && m_screen)
        m_screen->addChildViewController(page);
}

void AddrBookPages::selectInitial(qint64 index)
{
    if (m_tabBarView)
        m_tabBarView->setSelectIndex(index);
    moveMarker(index);
    show(page(index));
}

void AddrBookPages::moveMarker(qint64 index)
{
    if (!m_tabBarView || !m_selectImageView)
        return;
    const qreal segmentWidth = m_tabBarView->bounds().width() / std::max<qsizetype>(m_tabBarView->titleArray().size(), 1);
    QRectF frame = m_selectImageView->frame();
    frame.moveLeft((segmentWidth - kMarkerWidth) / 2 + double(index) * segmentWidth);
    m_selectImageView->setFrame(frame);
}

bool AddrBookPages::switchTo(qint64 index)
{
    UIViewController* target = page(index);
    if (!m_current || !target || target == m_current.data())
        return false;
    show(target);
    return true;
}

UIViewController* AddrBookPages::page(qint64 index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index).data() : nullptr;
}

void AddrBookPages::show(UIViewController* page)
{
    if (!page || !m_contentView)
        return;
    if (m_current && m_current->isViewLoaded())
        m_current->view()->removeFromSuperview();
    page->view()->setFrame(pageFrame());
    m_contentView->addSubview(page->view());
    page->didMoveToParentViewController(m_screen);
    m_current = page;
}

} // namespace addr_book_detail
