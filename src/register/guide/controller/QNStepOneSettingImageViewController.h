#pragma once

#include "register/guide/controller/QNGuidingBaseViewController.h"
#include "register/guide/net/QNGuidingNetRequest.h"
#include "register/guide/userImgManager/GuidingSettingImgManager.h"

#include <QPointer>

#include <functional>
#include <memory>

class HUDPanelView;
class ImageLoadOperation;
class UIImageView;

// "设置头像(1/2)", the guide's first step: the student takes or picks a photo, crops it, and on
// "下一步" it is uploaded as her avatar; then the suggestions of townsmen and schoolmates are made
// sure of and the follow step is presented. Without suggestions the guide ends here. The avatar
// is optional: "下一步" without one goes straight on to the suggestions.
//
// "下一步" by state: no avatar shown (load the suggestions when needed, then hand over), an avatar
// shown (upload it), the shown avatar uploaded (hand over at once). A second crop after an
// upload shows a new avatar, which "下一步" uploads again.
class QNStepOneSettingImageViewController : public QNGuidingBaseViewController, public GuidingSetAvatarDelegate {
public:
    using FinishGuide = std::function<void(UIViewController*)>;

    explicit QNStepOneSettingImageViewController(FinishGuide finishGuide);
    // Cancels the running suggestion request and the upload.
    ~QNStepOneSettingImageViewController() override;

    void viewDidLoad() override;
    void createContentView() override;
    QString topCenterTitleName() const override { return QStringLiteral("设置头像(1/2)"); }
    bool isContainTopRightBtn() const override { return true; }
    QString topRightTextName() const override { return QStringLiteral("下一步"); }
    void topRightHandle(UIButton*) override;

    void doPerformGetLocalPhotoAction();
    void doPerformGetTakePhotoAction();

    void showMaskViewForLoad() override;
    void showMaskViewProgress(float progress) override;
    void hideMaskViewForLoad() override;
    void avatarRefreshAfterUpload(const UIImage& image, bool status) override;
    void guidingDidFinishCropImg(const UIImage& image) override;

    void requestUrlForGuidingInfo();
    // Presents the follow step and reports the guide to the points module.
    void goNextViewContoller();

    bool isSuccessSettingImg() const { return m_isSuccessSettingImg; }
    bool isSuccessUpload() const { return m_isSuccessUpload; }
    GuidingSettingImgManager* peopleSetAvatarMrg() const { return m_peopleSetAvatarMrg.get(); }
    UIImageView* portraitImgView() const { return m_portraitImgView; }
    UIImageView* mayKownsImgView() const { return m_mayKownsImgView; }
    UIButton* localPhotoButton() const { return m_localPhotoButton; }
    // The suggestion overlay, made on the first request and kept.
    HUDPanelView* maskView() const { return m_maskView; }

    // Tells the points module, on a background queue, that the guide was gone through; the
    // answer is not looked at.
    static void reportInitWizard();

private:
    void handleGuidingInfo(bool success, const QVariant& result);

    FinishGuide m_finishGuide;
    std::unique_ptr<GuidingSettingImgManager> m_peopleSetAvatarMrg;
    UIImageView* m_mayKownsImgView = nullptr; // owned by the scroll view
    UIImageView* m_defaultImgV = nullptr;     // owned by the frame
    UIImageView* m_portraitImgView = nullptr; // owned by the picture
    UIButton* m_localPhotoButton = nullptr;   // owned by the picture
    bool m_isSuccessSettingImg = false;
    bool m_isSuccessUpload = false;
    QNGuidingNetRequest::OperationPtr m_afNetOperation;
    std::shared_ptr<ImageLoadOperation> m_pictureLoad;
    HUDPanelView* m_maskView = nullptr;     // owned by the view
    QPointer<HUDPanelView> m_maskViewLoad;  // owned by the view while shown
};
