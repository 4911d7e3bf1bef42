#include "register/guide/controller/QNStepOneSettingImageViewController.h"

#include "register/guide/GuidingDataSingleton.h"
#include "register/guide/controller/QNStepTwoFriendAttentionViewController.h"
#include "register/guide/view/QNAutoGenerateTool.h"

#include "register/core/GuideSuggestions.h"

#include "experience/core/ExperienceInterfaceInstance.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/image/ImageLoadOperation.h"
#include "ui_framework/image/ImageLoader.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "user/core/CurUserInfo.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"

namespace {

constexpr qreal kTipHeight = 33;
constexpr double kCropFade = 0.3;
const QRectF kPictureFrame(80, 62, 160, 162);

UIButton* photoButton(const QString& title, qreal y)
{
    const UIImage back =
        UIImage::imageNamed(QStringLiteral("guide_btn_local_img.png")).stretchableImageWithLeftCapWidth(5, 5);
    return QNAutoGenerateTool::createSingleBtnWithFrame(QRectF(80, y, 160, 35), UIButtonType::Custom, back, back, title,
                                                        title, QColor(75, 75, 75), QColor(111, 98, 9),
                                                        UIFont::boldSystemFontOfSize(14));
}

// Wrapped in a navigation controller without a bar, as each guide screen is presented.
UINavigationController* barless(UIViewController* screen)
{
    auto* navigation = new UINavigationController(screen);
    navigation->setNavigationBarHidden(true);
    return navigation;
}

} // namespace

QNStepOneSettingImageViewController::QNStepOneSettingImageViewController(FinishGuide finishGuide)
    : m_finishGuide(std::move(finishGuide))
{
}

QNStepOneSettingImageViewController::~QNStepOneSettingImageViewController()
{
    if (m_afNetOperation)
        m_afNetOperation->cancel();
    if (m_pictureLoad)
        m_pictureLoad->cancel();
    if (m_peopleSetAvatarMrg)
        m_peopleSetAvatarMrg->setDelegate(nullptr);
}

void QNStepOneSettingImageViewController::viewDidLoad()
{
    QNGuidingBaseViewController::viewDidLoad();
    m_peopleSetAvatarMrg = std::make_unique<GuidingSettingImgManager>();
    m_peopleSetAvatarMrg->setParentVC(this);
    m_peopleSetAvatarMrg->setDelegate(this);
}

void QNStepOneSettingImageViewController::createContentView()
{
    UIScrollView* scroll = bgScrollView();
    auto* tip = QNAutoGenerateTool::createSpecifyLabelWithFrame(QRectF(0, 0, gScreenWidth, kTipHeight),
                                                                QStringLiteral("赶快上传你的真实头像,让大家认识你吧!"), 14,
                                                                QColor(0x71, 0x6C, 0x5B), NSTextAlignment::Center);
    tip->setBackgroundColor(QColor(246, 225, 153));
    scroll->addSubview(tip);

    m_mayKownsImgView = new UIImageView(QRectF(0, kTipHeight, gScreenWidth, scroll->frame().height() - kTipHeight + 0.5));
    m_mayKownsImgView->setUserInteractionEnabled(true);
    m_mayKownsImgView->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_mayKownsImgView->setClipsToBounds(true);
    m_mayKownsImgView->setImage(UIImage::imageNamed(QStringLiteral("guide_default_setting_pic.png")));
    scroll->addSubview(m_mayKownsImgView);
    const QString pictureUrl = platform::UserDefaults::standardUserDefaults().stringForKey(QNGuidingNetRequest::kPictureUrlKey);
    if (!pictureUrl.isEmpty()) {
        const QPointer<UIImageView> picture(m_mayKownsImgView);
        m_pictureLoad = ImageLoader::sharedManager().loadImageWithURL(
            QUrl(pictureUrl), ImageLoaderOption::RetryFailed, {},
            [picture](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool finished) {
                if (picture && finished && !image.isNull())
                    picture->setImage(image);
            });
    }

    auto* frame = QNAutoGenerateTool::createSpecifyImgViewWithFrame(
        kPictureFrame, UIImage::imageNamed(QStringLiteral("guide_loadimg_bg.png")), {}, QPointF(5, 5), false);
    m_mayKownsImgView->addSubview(frame);
    m_defaultImgV = QNAutoGenerateTool::createSpecifyImgViewWithFrame(
        QRectF(kPictureFrame.width() / 2 - 65, kPictureFrame.height() / 2 - 65, 130, 130),
        UIImage::imageNamed(QStringLiteral("guide_loadimg_content.png")), {}, std::nullopt, false);
    m_defaultImgV->setContentMode(UIViewContentMode::ScaleAspectFit);
    frame->addSubview(m_defaultImgV);
    m_portraitImgView = new UIImageView(kPictureFrame);
    m_mayKownsImgView->addSubview(m_portraitImgView);

    m_localPhotoButton = photoButton(QStringLiteral("本地照片"), kPictureFrame.bottom() + 20);
    m_localPhotoButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { doPerformGetLocalPhotoAction(); });
    m_mayKownsImgView->addSubview(m_localPhotoButton);
    UIButton* camera = photoButton(QStringLiteral("拍摄一张"), m_localPhotoButton->frame().bottom() + 12);
    camera->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { doPerformGetTakePhotoAction(); });
    m_mayKownsImgView->addSubview(camera);

    scroll->setContentSize(QSizeF(scroll->frame().width(), m_mayKownsImgView->frame().bottom()));
}

void QNStepOneSettingImageViewController::doPerformGetLocalPhotoAction()
{
    m_peopleSetAvatarMrg->onSetAvatorByAlbum();
}

void QNStepOneSettingImageViewController::doPerformGetTakePhotoAction()
{
    m_peopleSetAvatarMrg->onSetAvatorByCamera();
}

void QNStepOneSettingImageViewController::topRightHandle(UIButton*)
{
    if (m_isSuccessUpload) {
        goNextViewContoller();
    } else if (!m_isSuccessSettingImg) {
        if (GuidingDataSingleton::shareGuidingSingleton().loadDataSuccess())
            goNextViewContoller();
        else
            requestUrlForGuidingInfo();
        m_isSuccessUpload = false;
    } else if (CommonMethods::isNetworkAvaible(true)) {
        m_peopleSetAvatarMrg->upLoadImageHandle();
    }
}

// MARK: the avatar

void QNStepOneSettingImageViewController::guidingDidFinishCropImg(const UIImage& image)
{
    m_defaultImgV->setAlpha(0);
    const QPointer<QNStepOneSettingImageViewController> alive(this);
    UIView::animate(kCropFade, [alive] { if (alive) alive->m_portraitImgView->setAlpha(0.5); }, [alive, image](bool) {
        if (!alive)
            return;
        alive->m_portraitImgView->setImage(image);
        UIView::animate(kCropFade, [alive] { if (alive) alive->m_portraitImgView->setAlpha(1); }, [alive](bool) {
            if (!alive)
                return;
            alive->m_isSuccessSettingImg = true;
            alive->m_defaultImgV->setAlpha(1);
            alive->m_isSuccessUpload = false;
        });
    });
}

void QNStepOneSettingImageViewController::avatarRefreshAfterUpload(const UIImage&, bool status)
{
    m_isSuccessUpload = status;
    if (!status) {
        NotifyHUD::presentHintNotify(QStringLiteral("上传头像失败!"));
        return;
    }
    if (GuidingDataSingleton::shareGuidingSingleton().loadDataSuccess())
        goNextViewContoller();
    else
        requestUrlForGuidingInfo();
}

void QNStepOneSettingImageViewController::showMaskViewForLoad()
{
    LOG_INFO("-- %s, %d", __func__, __LINE__);
    if (!m_maskViewLoad) {
        m_maskViewLoad = new HUDPanelView(view());
        m_maskViewLoad->setRemoveFromSuperViewOnHide(true);
        view()->addSubview(m_maskViewLoad);
    }
    m_maskViewLoad->setLabelText(platform::localizedString(QStringLiteral("YbQXVwPeopleSetAvatarBaseController_hub_Msg_Uploading")));
    m_maskViewLoad->setDetailsLabelText(QStringLiteral("0%"));
    m_maskViewLoad->show(true);
}

void QNStepOneSettingImageViewController::showMaskViewProgress(float progress)
{
    LOG_INFO("---- %f", double(progress));
    if (m_maskViewLoad)
        m_maskViewLoad->setDetailsLabelText(QStringLiteral("%1%").arg(qRound(progress * 100)));
}

void QNStepOneSettingImageViewController::hideMaskViewForLoad()
{
    LOG_INFO("-- %s, %d", __func__, __LINE__);
    if (!m_maskViewLoad)
        return;
    m_maskViewLoad->hide(false);
    m_maskViewLoad = nullptr;
}

// MARK: the suggestions and the hand-over

void QNStepOneSettingImageViewController::requestUrlForGuidingInfo()
{
    if (m_afNetOperation) {
        m_afNetOperation->cancel();
        m_afNetOperation.reset();
    }
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    if (!m_maskView) {
        m_maskView = new HUDPanelView(view());
        m_maskView->setLabelText(QStringLiteral("正在查找同乡和校友"));
        view()->addSubview(m_maskView);
        m_maskView->show(true);
    } else {
        m_maskView->show(false);
    }
    QNGuideRequestParam param;
    param.showInfo = 1;
    const QPointer<QNStepOneSettingImageViewController> alive(this);
    m_afNetOperation = QNGuidingNetRequest::netRequestGuidingInfo(
        param, [alive](const QNGuidingNetRequest::OperationPtr&, const QString&, bool success, const QVariant& result) {
            if (alive)
                alive->handleGuidingInfo(success, result);
        });
}

void QNStepOneSettingImageViewController::handleGuidingInfo(bool success, const QVariant& result)
{
    m_afNetOperation.reset();
    m_maskView->hide(false);
    GuidingDataSingleton& shared = GuidingDataSingleton::shareGuidingSingleton();
    if (success) {
        GuideSuggestions suggestions = GuideSuggestions::parse(result.toMap(), CurUserInfo::instance().qwUid());
        if (!suggestions.people.isEmpty()) {
            shared.setLoadDataSuccess(true);
            shared.setInfoModel(suggestions.info);
            shared.setInfoDataArr(std::move(suggestions.people));
            goNextViewContoller();
            return;
        }
    }
    shared.setLoadDataSuccess(false);
    if (m_finishGuide)
        m_finishGuide(this);
    reportInitWizard();
}

void QNStepOneSettingImageViewController::goNextViewContoller()
{
    const QPointer<QNStepOneSettingImageViewController> giver(this);
    auto* follow = ZqBaseViewController::create<QNStepTwoFriendAttentionViewController>(
        [giver](QNStepTwoFriendAttentionViewController* screen) {
            dismissViewControllerAnimatedEx(screen, false, [giver] {
                if (giver && giver->m_finishGuide)
                    giver->m_finishGuide(giver);
            });
        });
    presentViewControllerEx(this, barless(follow), true);
    reportInitWizard();
}

void QNStepOneSettingImageViewController::reportInitWizard()
{
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default), [] {
        if (const auto points = ExperienceInterfaceInstance::experienceInterface())
            (void)points->getInitWizard(QVariant());
    });
}
