#include "ui_framework/photo/YbQXVwImageCropViewController.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/detail/SkinImage.h"
#include "ui_framework/photo/YbQXVwImageCropView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Bundle.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr qreal kBottomBarHeight = 50;

using ui_framework::detail::skinImageNamed;

// A one-line text measured within 200 x 20 points, as the bars' texts are.
QSizeF barTextSize(const QString& text, const QFont& font)
{
    return NSStringSizeWithFont(text, font, QSizeF(200, 20));
}

} // namespace

YbQXVwImageCropViewController::YbQXVwImageCropViewController() = default;

YbQXVwImageCropViewController::~YbQXVwImageCropViewController() = default;

void YbQXVwImageCropViewController::viewDidLoad()
{
    YbQXVwCtrlBase::viewDidLoad();
    view()->setClipsToBounds(true);
    _setupCropView();
    _setupToolbar();
}

void YbQXVwImageCropViewController::viewWillAppear(bool animated)
{
    YbQXVwCtrlBase::viewWillAppear(animated);
    m_statusBar.screenWillAppear();
}

void YbQXVwImageCropViewController::viewWillDisappear(bool animated)
{
    YbQXVwCtrlBase::viewWillDisappear(animated);
    m_statusBar.screenWillDisappear();
}

void YbQXVwImageCropViewController::viewWillLayoutSubviews()
{
    YbQXVwCtrlBase::viewWillLayoutSubviews();
    if (m_imageCropView && m_imageCropView->frame() != view()->bounds())
        m_imageCropView->setFrame(view()->bounds());
}

void YbQXVwImageCropViewController::_setupCropView()
{
    m_imageCropView = new YbQXVwImageCropView(view()->bounds());
    m_imageCropView->setImageToCrop(m_sourceImage);
    m_imageCropView->setCropSize(m_cropSize);
    view()->addSubview(m_imageCropView);
}

void YbQXVwImageCropViewController::_setupToolbar()
{
    const qreal width = gScreenWidth;
    const qreal headerHeight = gNavigationHeaderHeight;
    const qreal statusOffset = gStatusBarOffset;
    const QPointer<YbQXVwImageCropViewController> self(this);

    auto* topBar = new UIView(QRectF(0, 0, width, headerHeight));
    topBar->setBackgroundColor(Qt::transparent);
    auto* topBackground = new UIImageView(topBar->frame());
    topBackground->setImage(skinImageNamed(QStringLiteral("cutview_buttom_bg.png")));
    topBackground->setAlpha(0.7);
    topBar->addSubview(topBackground);

    m_returnButton = new UIButton(UIButtonType::Custom, QRectF(10, statusOffset / 2 + (headerHeight - 27) / 2, 27, 27));
    m_returnButton->setBackgroundImage(skinImageNamed(QStringLiteral("cutavatar_return.png")), UIControlStateFlag::Normal);
    m_returnButton->setBackgroundImage(skinImageNamed(QStringLiteral("cutavatar_return_select.png")), UIControlStateFlag::Selected);
    m_returnButton->addAction(UIControlEvent::TouchUpInside, [self](UIControl*, UIEvent*) {
        if (self)
            self->_actionCancel();
    });
    topBar->addSubview(m_returnButton);

    m_titleLabel = new UILabel();
    m_titleLabel->setText(platform::localizedString(QStringLiteral("Common_msg_MoveAndZoom")));
    m_titleLabel->setFont(UIFont::boldSystemFontOfSize(20));
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setBackgroundColor(Qt::transparent);
    const QSizeF titleSize = barTextSize(m_titleLabel->text(), m_titleLabel->font());
    m_titleLabel->setFrame(QRectF((topBar->frame().width() - titleSize.width()) / 2,
                                  (topBar->frame().height() - titleSize.height()) / 2 + statusOffset / 2, titleSize.width(),
                                  titleSize.height()));
    m_titleLabel->sizeToFit();
    topBar->addSubview(m_titleLabel);
    view()->addSubview(topBar);

    const qreal viewHeight = view()->bounds().height();
    auto* bottomBar = new UIView(QRectF(0, viewHeight - kBottomBarHeight, width, kBottomBarHeight));
    bottomBar->setBackgroundColor(Qt::transparent);
    auto* bottomBackground = new UIImageView(QRectF(0, 0, width, kBottomBarHeight));
    bottomBackground->setImage(skinImageNamed(QStringLiteral("cutview_buttom_bg.png")));
    bottomBar->addSubview(bottomBackground);

    // The switch for keeping the uncropped picture stays hidden: callers always get it.
    m_saveImgButton = new UIButton(UIButtonType::Custom, QRectF(10, (kBottomBarHeight - 23) / 2, 23, 23));
    m_saveImgButton->setBackgroundImage(skinImageNamed(QStringLiteral("optionButton.png")), UIControlStateFlag::Normal);
    m_saveImgButton->setBackgroundImage(skinImageNamed(QStringLiteral("optionButton_selected.png")),
                                        UIControlStateFlag::Highlighted);
    m_saveImgButton->addAction(UIControlEvent::TouchUpInside, [self](UIControl*, UIEvent*) {
        if (self)
            self->saveImgBtnClick();
    });
    m_btnState = true;
    setButtonState(m_btnState);
    m_saveImgButton->setHidden(true);
    bottomBar->addSubview(m_saveImgButton);

    auto* saveLabel = new UILabel();
    saveLabel->setText(platform::localizedString(QStringLiteral("Common_btn_orgImgSaveAlbum")));
    saveLabel->setFont(UIFont::boldSystemFontOfSize(14));
    saveLabel->setTextColor(QColor(121, 121, 121));
    saveLabel->setBackgroundColor(Qt::transparent);
    const QSizeF saveSize = barTextSize(saveLabel->text(), saveLabel->font());
    saveLabel->setFrame(QRectF(m_saveImgButton->frame().right() + 10, (kBottomBarHeight - saveSize.height()) / 2,
                               saveSize.width(), saveSize.height()));
    saveLabel->setHidden(true);
    bottomBar->addSubview(saveLabel);

    m_confirmButton = new UIButton(UIButtonType::Custom, QRectF(bottomBar->frame().right() - 75, (kBottomBarHeight - 33) / 2, 62, 33));
    m_confirmButton->setBackgroundImage(skinImageNamed(QStringLiteral("cutavatar_confirm.png")).stretchableImageWithLeftCapWidth(5, 0),
                                        UIControlStateFlag::Normal);
    m_confirmButton->setBackgroundImage(
        skinImageNamed(QStringLiteral("cutavatar_confirm_select.png")).stretchableImageWithLeftCapWidth(5, 0),
        UIControlStateFlag::Highlighted);
    m_confirmButton->setTitle(platform::localizedString(QStringLiteral("Common_btn_Title_SelectPhoto")), UIControlStateFlag::Normal);
    m_confirmButton->titleLabel()->setFont(UIFont::boldSystemFontOfSize(14));
    m_confirmButton->titleLabel()->setShadowOffset(QSizeF(0, -1));
    m_confirmButton->setTitleShadowColor(QColor::fromRgbF(0.118f, 0.247f, 0.455f, 1.0f), UIControlStateFlag::Normal);
    m_confirmButton->addAction(UIControlEvent::TouchUpInside, [self](UIControl*, UIEvent*) {
        if (self)
            self->_actionUse();
    });
    bottomBar->addSubview(m_confirmButton);
    view()->addSubview(bottomBar);
}

void YbQXVwImageCropViewController::saveImgBtnClick()
{
    m_btnState = !m_btnState;
    setButtonState(m_btnState);
}

void YbQXVwImageCropViewController::setButtonState(bool state)
{
    if (!m_saveImgButton)
        return;
    m_saveImgButton->setBackgroundImage(skinImageNamed(state ? QStringLiteral("optionButton_selected.png")
                                                             : QStringLiteral("optionButton.png")),
                                        UIControlStateFlag::Normal);
}

void YbQXVwImageCropViewController::_actionCancel()
{
    zq_popViewControllerAnimated(this, true);
}

void YbQXVwImageCropViewController::_actionUse()
{
    m_croppedImage = m_imageCropView ? m_imageCropView->croppedImage() : UIImage();
    if (!m_delegate)
        return;
    QVariantMap info;
    info.insert(kUIImagePickerControllerOriginalImage, QVariant::fromValue(m_sourceImage));
    info.insert(kUIImagePickerControllerEditedImage, QVariant::fromValue(m_croppedImage));
    info.insert(kSaveOrgImgToAlbum, m_btnState);
    m_delegate->imageCropController(this, info);
}
