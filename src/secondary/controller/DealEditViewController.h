#pragma once

#include "secondary/controller/SecondaryBaseViewController.h"
#include "secondary/model/DealItem.h"

#include "foundation/event/NotificationObservers.h"
#include "foundation/network/HTTPRequestOperation.h"
#include "ui_framework/assets/CameraPickerController.h"
#include "ui_framework/picker/ImagePickerController.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIImage.h"
#include "uikit/UITextField.h"

#include <QPointer>

#include <memory>
#include <optional>

class ImageLoadOperation;
class MarketViewController;
class UIButton;
class UIControl;
class UIImageView;
class UILabel;
class UIScrollView;

// The screen on which a deal is written: one photo, a title, a description and a price. The
// photo comes from the camera, or from the photo library where no camera can be opened; both
// are redrawn alike and uploaded alike.
// The release button checks them in order (a photo, a title of at most 128 UTF-16 units, a
// description of at most 500, a price), then saves and uploads the photo when it is new and
// only then creates or updates the deal, naming the photo by its id. The price field accepts
// at most 7 characters of digits with at most one point. A field that begins editing while the
// keyboard covers the bottom of the screen shortens the form and scrolls the field near its top;
// the desktop's keyboard covers nothing, so there the form stays where the pointer left it.
// Leaving always asks first. A deal
// given without an id is created; one given with an id is updated (back on sale). Main thread;
// the photo's saving and upload run on a background queue, and the create or update request is
// started, kept in netOperation and cancelled on the main thread only.
class DealEditViewController : public SecondaryBaseViewController,
                               private UITextFieldDelegate,
                               private UIAlertViewDelegate,
                               private CameraPickerControllerDelegate,
                               private ImagePickerControllerDelegate {
public:
    static constexpr double kPhotoWidth = 280;
    static constexpr double kPhotoHeight = 373;
    static constexpr double kEmptyPhotoHeight = 280;
    static constexpr double kKeyboardRoom = 210;
    static constexpr int kTitleLimit = 128;
    static constexpr int kDescriptionLimit = 500;
    static constexpr int kPriceLimit = 7;

    DealEditViewController();
    ~DealEditViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewInitialize() override;
    void layoutSubviews();
    // Hides the camera icon while a photo shows; the photo area follows at the next layout.
    void refreshShow(bool resized);
    void showDealDetailInfo();
    void getPhoto();
    void hideKeyboard();
    void setFrameSmaller();
    void setFullFrame();
    void onClose() override;
    // Leaving always asks first.
    bool keepsTypedTextOnLeaving() const override { return true; }
    void onReturn();
    void rleaseCurrentDeal();
    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;

    // The deal given (a change, or a prefilled new deal); none for a new deal.
    void setDealItem(const std::optional<DealItem>& deal) { m_dealItem = deal; }
    const std::optional<DealItem>& dealItem() const { return m_dealItem; }
    MarketViewController* marketVCDelegate() const { return m_marketVCDelegate; }
    void setMarketVCDelegate(MarketViewController* market) { m_marketVCDelegate = market; }
    bool isModifyInfo() const { return m_isModifyInfo; }
    bool bResizePhoto() const { return m_bResizePhoto; }
    bool shouldUploadImage() const { return m_shouldUploadImage; }
    const HTTPRequestOperation::Ptr& netOperation() const { return m_netOperation; }
    UIScrollView* dealScrollView() const { return m_dealScrollView; }
    UIImageView* cameraImageView() const { return m_cameraImageView; }
    UIImageView* cameraView() const { return m_cameraView; }
    UIControl* cameraCtrl() const { return m_cameraCtrl; }
    UITextField* titleField() const { return m_titleField; }
    UITextField* descripField() const { return m_descripField; }
    UITextField* prictField() const { return m_prictField; }
    UILabel* lbUnit() const { return m_lbUnit; }
    UIButton* releaseBtn() const { return m_releaseBtn; }

    // The text of a rule that the fields break, in the order they are checked; none when all
    // hold.
    std::optional<QString> failedRule() const;

private:
    struct Submission;

    void textFieldDidBeginEditing(UITextField* field) override;
    // Shortens the form and scrolls the field being edited near its top, when the keyboard covers
    // part of the screen.
    void makeRoomForEditingField();
    void keyboardWillChangeFrame(const platform::Notification& notification);
    void textFieldDidEndEditing(UITextField* field) override;
    bool textFieldShouldReturn(UITextField* field) override;
    bool shouldChangeCharactersInRange(UITextField* field, NSRange range, const QString& replacement) override;
    void clickedButtonAtIndex(UIAlertView* alert, int buttonIndex) override;
    void didFinishPickingImage(CameraPickerController* picker, const UIImage& originalImage) override;
    void cameraPickerControllerDidCancel(CameraPickerController* picker) override;
    void didSelectAssets(ImagePickerController* picker, const QList<ZqAsset>& assets) override;
    void failedSelectAssetWithError(ImagePickerController* picker, const platform::Error& error) override;
    void imagePickerControllerDidCancelPick(ImagePickerController* picker) override;
    void didFinishTakingPhoto(ImagePickerController* picker, const UIImage& image) override;
    // A photo taken or picked, upright: redrawn to the deal's size, shown and marked for upload.
    void showPickedPhoto(const UIImage& photo);

    // Background queue: saves the photo once and uploads it; the photo's id, or none after a
    // failure.
    static std::optional<QString> uploadPhoto(const UIImage& photo);
    // Main thread: sends the create or update.
    void sendDeal(const Submission& submission);
    void onCreateReturn(bool success);
    // None on success; a failure counts also when the server gave no text.
    void onUpdateReturnWithError(const std::optional<QString>& errorText);
    void failedSubmission();
    void cancelNetOperation();

    std::optional<DealItem> m_dealItem;
    QPointer<MarketViewController> m_marketVCDelegate;
    bool m_isModifyInfo = false;
    bool m_isFullFrame = true;
    bool m_bResizePhoto = false;
    bool m_shouldUploadImage = false;
    HTTPRequestOperation::Ptr m_netOperation;
    std::shared_ptr<ImageLoadOperation> m_photoLoad;
    QPointer<UIAlertView> m_backAlert;
    UIScrollView* m_dealScrollView = nullptr; // owned by the view
    UIView* m_dealEditView = nullptr;         // owned by m_dealScrollView; as are the elements below
    UIImageView* m_boxImageView = nullptr;
    UIImageView* m_cameraImageView = nullptr;
    UIImageView* m_cameraView = nullptr;
    UIControl* m_cameraCtrl = nullptr;
    UIImageView* m_titleBg = nullptr;
    UITextField* m_titleField = nullptr;
    UIImageView* m_descripBg = nullptr;
    UITextField* m_descripField = nullptr;
    UIImageView* m_priceBg = nullptr;
    UITextField* m_prictField = nullptr;
    UILabel* m_lbUnit = nullptr;
    UIButton* m_releaseBtn = nullptr;
    QPointer<UITextField> m_editingField;
    bool m_keyboardCoversScreen = false; // as the keyboard's last frame change announced
    NotificationObservers m_keyboardObservers; // last, so its registrations go first
};
