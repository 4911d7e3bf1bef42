#include "secondary/controller/DealEditViewController.h"

#include "secondary/controller/MarketViewController.h"
#include "secondary/detail/SecondaryTexts.h"
#include "secondary/view/SecondaryHeaderView.h"

#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/image/ImageLoader.h"
#include "ui_framework/image/UIImage_Resize.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QImageReader>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace secondary_detail;

namespace {

constexpr double kPanelHeight = 780;
// The line of the input box picture ("market_inputbox.png").
const QColor kBoxLine(0xd6, 0xd0, 0xca);

UIImage inputBox(const UIEdgeInsets& caps)
{
    return UIImage::imageNamed(u"market_inputbox.png"_s).resizableImageWithCapInsets(caps);
}

UITextField* editField(UITextFieldDelegate* delegate, const QString& placeholderKey)
{
    auto* field = new UITextField();
    field->setReturnKeyType(UIReturnKeyType::Done);
    field->setPlaceholder(secondaryText(placeholderKey));
    field->setDelegate(delegate);
    return field;
}

void showOneButtonAlert(const QString& title, const QString& message, const QString& button)
{
    (new UIAlertView(title, message, nullptr, button))->show();
}

} // namespace

DealEditViewController::DealEditViewController()
{
    setBShowRightBtn(false);
}

DealEditViewController::~DealEditViewController()
{
    cancelNetOperation();
    if (m_photoLoad)
        m_photoLoad->cancel();
    for (UITextField* field : {m_titleField, m_descripField, m_prictField}) {
        if (field)
            field->setDelegate(nullptr);
    }
}

void DealEditViewController::viewDidLoad()
{
    SecondaryBaseViewController::viewDidLoad();
    m_keyboardObservers.addObserverExt(UIKeyboardWillChangeFrameNotification,
                                       [this](const platform::Notification& note) { keyboardWillChangeFrame(note); });
    viewInitialize();
    if (m_dealItem)
        showDealDetailInfo();
}

void DealEditViewController::viewWillAppear(bool animated)
{
    SecondaryBaseViewController::viewWillAppear(animated);
    layoutSubviews();
}

void DealEditViewController::viewInitialize()
{
    SecondaryBaseViewController::viewInitialize();
    m_isModifyInfo = m_dealItem.has_value();
    header()->lbTitle()->setText(secondaryText(m_isModifyInfo ? u"Secondary_DealEditView_modify_info_title"_s
                                                              : u"Secondary_DealEditView_header_title"_s));
    const qreal width = view()->bounds().width();
    m_dealScrollView = new UIScrollView();
    m_dealEditView = new UIView(QRectF(0, 0, width, kPanelHeight));
    m_dealEditView->setBackgroundColor(QColor(0xF1, 0xEF, 0xEF));
    m_dealScrollView->addSubview(m_dealEditView);
    m_dealScrollView->setContentSize(m_dealEditView->bounds().size());
    view()->addSubview(m_dealScrollView);

    m_boxImageView = new UIImageView(inputBox(UIEdgeInsets{10, 10, 10, 10}));
    m_cameraImageView = new UIImageView();
    m_cameraImageView->setContentMode(UIViewContentMode::ScaleAspectFit);
    // The photo fills the box it lies in: it keeps the box's rounded edge and draws the box's
    // line over itself, so a picture as wide as the box does not run over its frame.
    m_cameraImageView->setClipsToBounds(true);
    m_cameraImageView->layer()->setCornerRadius(4);
    m_cameraImageView->layer()->setBorderWidth(1);
    m_cameraImageView->layer()->setBorderColor(kBoxLine);
    m_cameraView = new UIImageView(UIImage::imageNamed(u"market_ic_camera.png"_s));
    m_cameraCtrl = new UIControl();
    m_cameraCtrl->setBackgroundColor(Qt::transparent);
    m_cameraCtrl->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { getPhoto(); });
    const UIEdgeInsets fieldCaps{15, 10, 15, 10};
    m_titleBg = new UIImageView(inputBox(fieldCaps));
    m_titleField = editField(this, u"Secondary_DealEditView_title_add"_s);
    m_descripBg = new UIImageView(inputBox(fieldCaps));
    m_descripField = editField(this, u"Secondary_DealEditView_descrip_add"_s);
    m_priceBg = new UIImageView(inputBox(fieldCaps));
    m_prictField = editField(this, u"Secondary_DealEditView_price_add"_s);
    m_prictField->setKeyboardType(UIKeyboardType::DecimalPad);
    m_prictField->setTextAlignment(NSTextAlignment::Left);
    m_lbUnit = new UILabel();
    m_lbUnit->setText(secondaryText(u"Secondary_DealDetailView_price_unit"_s));
    m_lbUnit->setTextColor(QColor(0xC2, 0xC2, 0xC2));
    m_lbUnit->setFont(UIFont::systemFontOfSize(18));
    m_lbUnit->setTextAlignment(NSTextAlignment::Left);
    m_releaseBtn = new UIButton(UIButtonType::Custom);
    m_releaseBtn->setBackgroundColor(Qt::transparent);
    m_releaseBtn->setTitle(m_isModifyInfo ? u"修改"_s : secondaryText(u"Secondary_DealEditView_release_btn"_s),
                           UIControlStateFlag::Normal);
    m_releaseBtn->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    const UIEdgeInsets buttonCaps{10, 10, 20, 20};
    m_releaseBtn->setBackgroundImage(
        UIImage::imageNamed(u"market_btn_bg_normal.9.png"_s).resizableImageWithCapInsets(buttonCaps), UIControlStateFlag::Normal);
    m_releaseBtn->setBackgroundImage(
        UIImage::imageNamed(u"market_btn_bg_press.9.png"_s).resizableImageWithCapInsets(buttonCaps),
        UIControlStateFlag::Highlighted);
    m_releaseBtn->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { rleaseCurrentDeal(); });
    for (UIView* element : std::initializer_list<UIView*>{m_boxImageView, m_cameraImageView, m_cameraView, m_cameraCtrl,
                                                          m_titleBg, m_titleField, m_descripBg, m_descripField, m_priceBg,
                                                          m_prictField, m_lbUnit, m_releaseBtn})
        m_dealEditView->addSubview(element);
    layoutSubviews();
}

void DealEditViewController::layoutSubviews()
{
    if (!m_dealScrollView)
        return;
    const qreal area = m_bResizePhoto ? kPhotoHeight : kEmptyPhotoHeight;
    const qreal width = view()->bounds().width();
    const qreal fullHeight = view()->bounds().height() - gNavigationHeaderHeight;
    m_dealScrollView->setFrame(
        QRectF(0, gNavigationHeaderHeight, width, m_isFullFrame ? fullHeight : fullHeight - kKeyboardRoom));
    m_boxImageView->setFrame(QRectF(20, 20, 280, area));
    m_cameraImageView->setFrame(QRectF(20, 20, 280, area));
    m_cameraView->setFrame(QRectF(100, (area - 102) / 2 + 20, 115, 102));
    m_cameraCtrl->setFrame(QRectF(0, 0, 320, area + 40));
    m_titleBg->setFrame(QRectF(20, area + 40, 280, 60));
    m_titleField->setFrame(QRectF(30, area + 59, 260, 22));
    m_descripBg->setFrame(QRectF(20, area + 120, 280, 60));
    m_descripField->setFrame(QRectF(30, area + 139, 260, 22));
    m_priceBg->setFrame(QRectF(20, area + 200, 280, 60));
    m_prictField->setFrame(QRectF(30, area + 219, 120, 22));
    m_lbUnit->setFrame(QRectF(width - 60, area + 219, 20, 22));
    m_releaseBtn->setFrame(QRectF(20, area + 280, 280, 40));
}

void DealEditViewController::refreshShow(bool resized)
{
    m_cameraView->setHidden(resized);
    m_bResizePhoto = resized;
}

void DealEditViewController::showDealDetailInfo()
{
    const DealItem& deal = *m_dealItem;
    // A deal new to the server, or one whose photo has no id, sends the photo shown.
    if (deal.dealId.isEmpty() || !deal.imgid || deal.imgid->isEmpty())
        m_shouldUploadImage = true;
    if (m_photoLoad)
        m_photoLoad->cancel();
    if (!deal.imageUrl.isEmpty()) {
        QPointer<UIImageView> photo = m_cameraImageView;
        m_photoLoad = ImageLoader::sharedManager().loadImageWithURL(
            QUrl(deal.imageUrl), {}, {},
            [photo](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool finished) {
                if (photo && finished && !image.isNull())
                    photo->setImage(image);
            });
    }
    refreshShow(true);
    m_titleField->setText(deal.title);
    m_descripField->setText(deal.descriptionInfo);
    m_prictField->setText(priceText(deal.price));
    layoutSubviews();
}

void DealEditViewController::getPhoto()
{
    // Without a camera to open (none, or one refused) the photo comes from the library.
    if (!ZqAssetsCamera::canOpenCamera()) {
        auto* library = new ImagePickerController(this);
        library->setMaximumSelection(1);
        zq_pushViewController(this, library, true);
        return;
    }
    auto* picker = new CameraPickerController();
    picker->setDelegate(this);
    presentViewController(picker, true);
}

void DealEditViewController::showPickedPhoto(const UIImage& photo)
{
    // The deal's photo has one fixed size, whatever its source.
    m_cameraImageView->setImage(reSizeImageToSize(photo, QSizeF(kPhotoWidth, kPhotoHeight)));
    refreshShow(true);
    m_shouldUploadImage = true;
    layoutSubviews();
}

void DealEditViewController::didFinishPickingImage(CameraPickerController* picker, const UIImage& originalImage)
{
    // The camera answers its shots upright.
    showPickedPhoto(originalImage);
    picker->setDelegate(nullptr);
    dismissViewControllerAnimated(true);
}

void DealEditViewController::didSelectAssets(ImagePickerController* picker, const QList<ZqAsset>& assets)
{
    if (assets.isEmpty())
        return;
    // Decoded upright, as the camera hands its shots over.
    QImageReader reader(assets.first().url.toLocalFile());
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        // The picker stays open for another choice.
        LOG_WARN("library picture gave no image: %@", reader.errorString());
        return;
    }
    picker->setDelegate(nullptr);
    showPickedPhoto(UIImage(picture));
    zq_popViewControllerAnimated(picker, true);
}

void DealEditViewController::failedSelectAssetWithError(ImagePickerController*, const platform::Error&) {}

void DealEditViewController::imagePickerControllerDidCancelPick(ImagePickerController* picker)
{
    picker->setDelegate(nullptr);
    zq_popViewControllerAnimated(picker, true);
}

void DealEditViewController::didFinishTakingPhoto(ImagePickerController*, const UIImage& image)
{
    // The picker closes its camera and itself.
    if (!image.isNull())
        showPickedPhoto(image);
}

void DealEditViewController::cameraPickerControllerDidCancel(CameraPickerController* picker)
{
    picker->setDelegate(nullptr);
    dismissViewControllerAnimated(true);
}

void DealEditViewController::textFieldDidBeginEditing(UITextField* field)
{
    m_editingField = field;
    makeRoomForEditingField();
}

void DealEditViewController::makeRoomForEditingField()
{
    // Moving the form when nothing covers it would pull the next field away from under the
    // finger or the pointer about to tap it.
    if (!m_keyboardCoversScreen || !m_editingField || !m_editingField->isFirstResponder())
        return;
    setFrameSmaller();
    m_dealScrollView->setContentOffset(QPointF(0, m_editingField->frame().y() - 39), false);
}

void DealEditViewController::keyboardWillChangeFrame(const platform::Notification& notification)
{
    const QRectF keyboard = notification.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRectF();
    m_keyboardCoversScreen = !keyboard.isEmpty() && keyboard.intersects(UIScreen::mainScreen()->bounds());
    makeRoomForEditingField();
}

void DealEditViewController::textFieldDidEndEditing(UITextField* field)
{
    field->resignFirstResponder();
    setFullFrame();
}

bool DealEditViewController::textFieldShouldReturn(UITextField* field)
{
    field->resignFirstResponder();
    setFullFrame();
    return true;
}

bool DealEditViewController::shouldChangeCharactersInRange(UITextField* field, NSRange range, const QString& replacement)
{
    if (replacement.isEmpty() || field != m_prictField)
        return true;
    const QString text = field->text().replace(qsizetype(range.location), qsizetype(range.length), replacement);
    if (text.size() > kPriceLimit)
        return false;
    static const QRegularExpression price(QRegularExpression::anchoredPattern(u"^[0-9]+[.]?[0-9]*$"_s));
    if (price.match(text).hasMatch())
        return true;
    showOneButtonAlert(secondaryText(u"Secondary_DealEditView_pricetip_title"_s),
                       secondaryText(u"Secondary_DealEditView_pricetip_valid"_s),
                       secondaryText(u"Secondary_DealEditView_pricetip_sure"_s));
    return false;
}

void DealEditViewController::hideKeyboard()
{
    for (UITextField* field : {m_titleField, m_descripField, m_prictField}) {
        if (field && field->isFirstResponder())
            field->resignFirstResponder();
    }
}

void DealEditViewController::touchesBegan(const QList<UITouch*>& touches, UIEvent* event)
{
    SecondaryBaseViewController::touchesBegan(touches, event);
    hideKeyboard();
}

void DealEditViewController::setFrameSmaller()
{
    if (!m_isFullFrame)
        return;
    m_isFullFrame = false;
    layoutSubviews();
}

void DealEditViewController::setFullFrame()
{
    if (m_isFullFrame)
        return;
    m_isFullFrame = true;
    layoutSubviews();
}

void DealEditViewController::onClose()
{
    hideKeyboard();
    const QString title = m_isModifyInfo ? u"Secondary_DealEditView_modify_info_title"_s : u"Secondary_DealEditView_back_title"_s;
    const QString message = m_isModifyInfo ? u"Secondary_DealEditView_back_askupdate"_s : u"Secondary_DealEditView_back_ask"_s;
    auto* alert = new UIAlertView(secondaryText(title), secondaryText(message), this,
                                  secondaryText(u"Secondary_DealEditView_back_cancel"_s),
                                  {secondaryText(u"Secondary_DealEditView_back_sure"_s)});
    m_backAlert = alert;
    alert->show();
}

void DealEditViewController::clickedButtonAtIndex(UIAlertView* alert, int buttonIndex)
{
    if (alert == m_backAlert && buttonIndex == 1)
        onReturn();
}

void DealEditViewController::onReturn()
{
    zq_popViewControllerAnimated(this, true);
}
