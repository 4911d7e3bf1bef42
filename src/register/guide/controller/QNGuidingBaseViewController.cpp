#include "register/guide/controller/QNGuidingBaseViewController.h"

#include "register/guide/view/QNAutoGenerateTool.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

QNGuidingBaseViewController::QNGuidingBaseViewController() = default;

QString QNGuidingBaseViewController::bottomNextOperationBtnString() const
{
    return QStringLiteral("下一步");
}

void QNGuidingBaseViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    createMiddleView();
    createContentView();
    createHeadNavigationiView();
    createBottomItemView();
}

void QNGuidingBaseViewController::topLeftHandle(UIButton*)
{
    zq_popViewControllerAnimated(this, true);
}

QSizeF QNGuidingBaseViewController::calculateSizeWithString(const QString& text, const QFont& font)
{
    return QNAutoGenerateTool::calculateSizeWithString(text, font);
}

void QNGuidingBaseViewController::createMiddleView()
{
    const qreal y = isContainTopNavBar() ? gNavigationHeaderHeight : gStatusBarOffset;
    // Without a status-bar offset the screen height still counts the bar.
    const qreal height = gScreenHeight - (isContainBottomItem() ? kBottomBarHeight : 0) - y
        - (gStatusBarOffset == 0 ? 20 : 0);
    m_bgScrollView = new UIScrollView(QRectF(0, y, gScreenWidth, height));
    m_bgScrollView->setBackgroundColor(QColor(230, 230, 230));
    m_bgScrollView->setShowsHorizontalScrollIndicator(false);
    m_bgScrollView->setShowsVerticalScrollIndicator(false);
    view()->addSubview(m_bgScrollView);
}

void QNGuidingBaseViewController::createHeadNavigationiView()
{
    if (!isContainTopNavBar())
        return;
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupLeftButtonWithDefaultImage();
    header->setupTitle(topCenterTitleName());
    if (!isContainTopRightBtn())
        return;
    auto* button = new UIButton(UIButtonType::Custom, QRectF(gScreenWidth - 67, gStatusBarOffset + 8, 52, 28));
    button->setTitle(topRightTextName(), UIControlStateFlag::Normal);
    button->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    button->setBackgroundImage(UIImage::imageNamed(QStringLiteral("topnav_btn_normal.png")), UIControlStateFlag::Normal);
    button->setBackgroundImage(UIImage::imageNamed(QStringLiteral("topnav_btn_click.png")),
                               UIControlStateFlag::Highlighted);
    button->addAction(UIControlEvent::TouchUpInside, [this](UIControl* sender, UIEvent*) {
        topRightHandle(static_cast<UIButton*>(sender));
    });
    header->headerView()->addSubview(button);
    m_topRightButton = button;
}

void QNGuidingBaseViewController::createBottomItemView()
{
    if (!isContainBottomItem())
        return;
    const qreal y = gScreenHeight - kBottomBarHeight - (gStatusBarOffset == 0 ? 20 : 0);
    m_bottomItemView = QNAutoGenerateTool::createSpecifyImgViewWithFrame(
        QRectF(0, y, gScreenWidth, kBottomBarHeight), UIImage::imageNamed(QStringLiteral("topnav_bkg.png")), {},
        std::nullopt, true);
    view()->addSubview(m_bottomItemView);
    const QString title = bottomNextOperationBtnString();
    m_bottomNextButton = QNAutoGenerateTool::createSingleBtnWithFrame(
        QRectF(60, 4, gScreenWidth - 120, 28), UIButtonType::System, {}, {}, title, title, QColor(Qt::black),
        QColor(Qt::darkGray), UIFont::systemFontOfSize(14));
    m_bottomNextButton->layer()->setCornerRadius(6);
    m_bottomNextButton->setBackgroundColor(Qt::white);
    m_bottomNextButton->layer()->setShadowOffset(QSizeF(1, 2));
    m_bottomNextButton->layer()->setShadowColor(Qt::darkGray);
    m_bottomNextButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl* sender, UIEvent*) {
        bottomNextBtnAction(static_cast<UIButton*>(sender));
    });
    m_bottomItemView->addSubview(m_bottomNextButton);
}
