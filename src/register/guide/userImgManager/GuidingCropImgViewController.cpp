#include "register/guide/userImgManager/GuidingCropImgViewController.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/photo/YbQXVwImageCropView.h"
#include "ui_framework/photo/YbQXVwImageCropViewController.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Bundle.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QPointer>

namespace {

constexpr qreal kBottomBarHeight = 50;
constexpr qreal kBackSide = 27;

} // namespace

GuidingCropImgViewController::GuidingCropImgViewController() = default;

GuidingCropImgViewController::~GuidingCropImgViewController() = default;

void GuidingCropImgViewController::viewDidLoad()
{
    YbQXVwCtrlBase::viewDidLoad();
    view()->setClipsToBounds(true);
    _setupCropView();
    _setupToolbar();
}

void GuidingCropImgViewController::viewWillLayoutSubviews()
{
    YbQXVwCtrlBase::viewWillLayoutSubviews();
    if (m_imageCropView && m_imageCropView->frame() != view()->bounds())
        m_imageCropView->setFrame(view()->bounds());
}

void GuidingCropImgViewController::viewWillAppear(bool animated)
{
    YbQXVwCtrlBase::viewWillAppear(animated);
    m_statusBar.screenWillAppear();
}

void GuidingCropImgViewController::viewWillDisappear(bool animated)
{
    YbQXVwCtrlBase::viewWillDisappear(animated);
    m_statusBar.screenWillDisappear();
}

void GuidingCropImgViewController::_setupCropView()
{
    m_imageCropView = new YbQXVwImageCropView(view()->bounds());
    m_imageCropView->setImageToCrop(m_sourceImage);
    m_imageCropView->setCropSize(m_cropSize);
    view()->addSubview(m_imageCropView);
}

void GuidingCropImgViewController::_setupToolbar()
{
    const qreal width = gScreenWidth;
    const qreal headerHeight = gNavigationHeaderHeight;
    const qreal statusOffset = gStatusBarOffset;
    const QPointer<GuidingCropImgViewController> self(this);

    auto* topBar = new UIView(QRectF(0, 0, width, headerHeight));
    topBar->setBackgroundColor(Qt::transparent);
    auto* topBackground = new UIImageView(topBar->frame());
    topBackground->setImage(UIImage::imageNamed(QStringLiteral("cutview_buttom_bg.png")));
    topBackground->setAlpha(0.7);
    topBar->addSubview(topBackground);

    m_backButton = new UIButton(UIButtonType::Custom,
                                QRectF(10, statusOffset / 2 + (headerHeight - kBackSide) / 2, kBackSide, kBackSide));
    m_backButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("cutavatar_return.png")), UIControlStateFlag::Normal);
    m_backButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("cutavatar_return_select.png")),
                                     UIControlStateFlag::Selected);
    m_backButton->addAction(UIControlEvent::TouchUpInside, [self](UIControl*, UIEvent*) {
        if (self)
            self->_actionCancel();
    });
    topBar->addSubview(m_backButton);

    m_titleLabel = new UILabel();
    m_titleLabel->setText(platform::localizedString(QStringLiteral("Common_msg_MoveAndZoom")));
    m_titleLabel->setFont(UIFont::boldSystemFontOfSize(20));
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setBackgroundColor(Qt::transparent);
    const QSizeF titleSize = NSStringSizeWithFont(m_titleLabel->text(), m_titleLabel->font(), QSizeF(200, 20));
    m_titleLabel->setFrame(QRectF((topBar->frame().width() - titleSize.width()) / 2,
                                  (topBar->frame().height() - titleSize.height()) / 2 + statusOffset / 2, titleSize.width(),
                                  titleSize.height()));
    topBar->addSubview(m_titleLabel);
    view()->addSubview(topBar);

    auto* bottomBar = new UIView(QRectF(0, view()->bounds().height() - kBottomBarHeight, width, kBottomBarHeight));
    bottomBar->setBackgroundColor(Qt::transparent);
    auto* bottomBackground = new UIImageView(QRectF(0, 0, width, kBottomBarHeight));
    bottomBackground->setImage(UIImage::imageNamed(QStringLiteral("cutview_buttom_bg.png")));
    bottomBar->addSubview(bottomBackground);

    m_doneButton = new UIButton(UIButtonType::Custom,
                                QRectF(bottomBar->frame().right() - 75, (kBottomBarHeight - 33) / 2, 62, 33));
    m_doneButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("topnav_btn_normal.png")).stretchableImageWithLeftCapWidth(5, 0),
                                     UIControlStateFlag::Normal);
    m_doneButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("topnav_btn_click.png")).stretchableImageWithLeftCapWidth(5, 0),
                                     UIControlStateFlag::Highlighted);
    m_doneButton->setTitle(QStringLiteral("完成"), UIControlStateFlag::Normal);
    m_doneButton->titleLabel()->setFont(UIFont::boldSystemFontOfSize(14));
    m_doneButton->titleLabel()->setShadowOffset(QSizeF(0, -1));
    m_doneButton->setTitleShadowColor(QColor::fromRgbF(0.118f, 0.247f, 0.455f, 1.0f), UIControlStateFlag::Normal);
    m_doneButton->addAction(UIControlEvent::TouchUpInside, [self](UIControl*, UIEvent*) {
        if (self)
            self->_actionUse();
    });
    bottomBar->addSubview(m_doneButton);
    view()->addSubview(bottomBar);
}

void GuidingCropImgViewController::_actionCancel()
{
    // Pops, or dismisses when this is the first screen of its navigation controller.
    zq_popViewControllerAnimated(this, true);
}

void GuidingCropImgViewController::_actionUse()
{
    m_croppedImage = m_imageCropView ? m_imageCropView->croppedImage() : UIImage();
    if (!m_delegate)
        return;
    const QVariantMap info{{kUIImagePickerControllerOriginalImage, QVariant::fromValue(m_sourceImage)},
                           {kUIImagePickerControllerEditedImage, QVariant::fromValue(m_croppedImage)}};
    m_delegate->imageCropController(this, info);
}
