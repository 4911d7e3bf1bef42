#include "ui_framework/photo/CropViewController.h"

#include "ui_framework/detail/SkinImage.h"
#include "ui_framework/photo/ImageCropperView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Bundle.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

void CropViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    initFootBar();
}

void CropViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const QRectF area = view()->bounds();
    auto* container = new UIView(QRectF(0, gNavigationHeaderHeight, area.width(), area.height() - 2 * gNavigationHeaderHeight));
    container->setBackgroundColor(Qt::black);
    container->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view()->addSubview(container);
    m_imageCropper = new ImageCropperView(container->bounds());
    container->addSubview(m_imageCropper);
    m_imageCropper->setImage(m_sourceImage);
    m_imageCropper->setCropRegionRect(QRectF(50, 50, 400, 400));
}

void CropViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(QStringLiteral("修改头像"));
    navigationHeader()->headerView()->setBackgroundColor(Qt::transparent);
}

void CropViewController::initFootBar()
{
    const QRectF area = view()->bounds();
    auto* bar = new UIView(QRectF(0, area.height() - gNavigationHeaderHeight, area.width(), gNavigationHeaderHeight));
    bar->setBackgroundColor(QColor(QStringLiteral("#282828")));
    view()->addSubview(bar);
    const qreal buttonHeight = gIsIOS7OrLater ? 34 : 24;
    m_commitButton = new UIButton(UIButtonType::Custom,
                                  QRectF(20, buttonHeight / 2, bar->frame().width() - 40, buttonHeight));
    m_commitButton->setTitle(platform::localizedString(QStringLiteral("Common_msg_Submit")), UIControlStateFlag::Normal);
    m_commitButton->setBackgroundImage(ui_framework::detail::skinImageNamed(QStringLiteral("uphand_apply.png")),
                                       UIControlStateFlag::Normal);
    m_commitButton->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    // The light button picture needs the dark title the other foot bars use to be read.
    m_commitButton->setTitleColor(QColor(QStringLiteral("#545353")), UIControlStateFlag::Normal);
    m_commitButton->addAction(UIControlEvent::TouchUpInside,
                              [this](UIControl*, UIEvent*) { onclickcommitButton(m_commitButton); });
    bar->addSubview(m_commitButton);
}

void CropViewController::onclickcommitButton(UIButton*)
{
    const UIImage cropped = m_imageCropper->getCroppedImage();
    // The screen is emptied; the views go on the next turn of the main queue, as the button
    // whose action runs now is one of them.
    const QList<UIView*> subviews = view()->subviews();
    for (UIView* subview : subviews) {
        subview->removeFromSuperview();
        subview->deleteLater();
    }
    m_imageCropper = nullptr;
    m_commitButton = nullptr;
    if (const auto delegate = m_delegate.lock())
        delegate->cropViewController(this, cropped);
}
