// The avatar pick shared by the community and team screens: the album's size rules, the
// refusals (camera denied, no camera, album refused), and the roads from the camera and from
// the album to the crop screen and on to the owner with the cut.
#include "ui_framework/picker/AvatarPickHelper.h"

#include "ui_framework/assets/CameraService.h"
#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/image/UIImage_Compress.h"
#include "ui_framework/photo/YbQXVwImageCropView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"

#include "testsupport/TempDir.h"
#include "uikittest/UIKitTestSupport.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QImage avatarGradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x * 255 / width, y * 255 / height, 120));
    return image;
}

// A camera that is there (or not), with any authorisation, and shoots one picture.
class StubCamera : public CameraService {
public:
    StubCamera(bool present, Authorization status, QImage shot = avatarGradient(640, 960))
        : m_present(present), m_status(status), m_shot(std::move(shot))
    {
    }
    bool hasCamera() const override { return m_present; }
    Authorization authorizationStatus() const override { return m_status; }
    void capturePhoto(std::function<void(const UIImage&, const platform::Error&)> completion) override
    {
        platform::DispatchQueue::main()->async(
            [completion = std::move(completion), shot = m_shot] { completion(UIImage(shot), platform::Error()); });
    }

private:
    bool m_present;
    Authorization m_status;
    QImage m_shot;
};

class AvatarPickFlowTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        initialUIScreenParam();
        QDir(library.path()).mkpath(u"Camera Roll"_s);
        ZqAssetsLibrary::setLibraryFolder(library.path());
        ZqAssetsLibrary::setAccessDenied(false);
        root = new UIViewController();
        navigation = new UINavigationController(root);
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        helper = std::make_unique<AvatarPickHelper>(root, [this](const UIImage& cut) { cuts << cut; });
    }
    void TearDown() override
    {
        helper.reset();
        window->setRootViewController(nullptr);
        CameraService::install(nullptr);
        ZqAssetsLibrary::setAccessDenied(false);
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }
    static QString hudText()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && !hud->isHidden() ? hud->labelText() : QString();
    }
    YbQXVwImageCropViewController* cropScreen() const
    {
        return dynamic_cast<YbQXVwImageCropViewController*>(navigation->topViewController());
    }
    ZqAsset savePicture(const QString& name, const QImage& image)
    {
        const QString path = library.filePath(u"Camera Roll/"_s + name);
        EXPECT_TRUE(image.save(path, "JPG", 95));
        ZqAsset asset;
        asset.url = QUrl::fromLocalFile(path);
        return asset;
    }

    testsupport::TempDir library;
    UIViewController* root = nullptr;             // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
    std::unique_ptr<AvatarPickHelper> helper;
    QList<UIImage> cuts;
};

TEST_F(AvatarPickFlowTest, AlbumPicturesBelow110AreRefusedSmallOnesRecompressedLargeOnesKept)
{
    struct Case {
        QSize size;
        bool refused;
        bool recompressed;
    };
    const Case cases[] = {
        {{100, 800}, true, false}, {{800, 109}, true, false}, {{110, 110}, false, true},
        {{500, 500}, false, true}, {{639, 639}, false, true}, {{700, 500}, false, false}, {{500, 640}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(u"%1x%2"_s.arg(c.size.width()).arg(c.size.height()).toStdString());
        ProgressHUDEx::instance().hide(false);
        const UIImage picture(avatarGradient(c.size.width(), c.size.height()));
        const UIImage result = AvatarPickHelper::avatarPictureForCrop(picture);
        EXPECT_EQ(result.isNull(), c.refused);
        EXPECT_EQ(hudText(), c.refused ? u"图片尺寸小于110*110！"_s : QString());
        if (c.refused)
            continue;
        EXPECT_EQ(result.isSameImage(picture), !c.recompressed);
        if (c.recompressed) {
            const UIImage expected = scaleImageForScenes(picture, ImageCompressSceneAvatarOrignin);
            EXPECT_EQ(result.image().size(), expected.image().size());
        }
    }
    // A picture that could not be read is refused without the size message.
    ProgressHUDEx::instance().hide(false);
    EXPECT_TRUE(AvatarPickHelper::avatarPictureForCrop(UIImage()).isNull());
    EXPECT_EQ(hudText(), QString());
}

TEST_F(AvatarPickFlowTest, RefusalsShowTheirAlertsAndOpenNothing)
{
    struct Case {
        const char* name;
        bool present;
        CameraService::Authorization status;
        bool albumDenied;
        bool album;
        QString title;
        QString message;
    };
    const Case cases[] = {
        {"camera denied", true, CameraService::Authorization::Denied, false, false, u"无法使用相机"_s,
         platform::localizedString(u"TakePic_cameraCannotUse_alert_msg"_s)},
        {"camera restricted", true, CameraService::Authorization::Restricted, false, false, u"无法使用相机"_s,
         platform::localizedString(u"TakePic_cameraCannotUse_alert_msg"_s)},
        {"no camera", false, CameraService::Authorization::Authorized, false, false, u"提示"_s, u"此设备没有摄像头!"_s},
        {"album refused", true, CameraService::Authorization::Authorized, true, true, u"无法访问相册"_s,
         platform::localizedString(u"CommunityAndTeam_Album_Message"_s)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraService::install(std::make_shared<StubCamera>(c.present, c.status));
        ZqAssetsLibrary::setAccessDenied(c.albumDenied);
        if (c.album)
            helper->changeAvatarByAlbum();
        else
            helper->changeAvatarByCamere();
        QCoreApplication::processEvents();
        const QList<UIAlertView*> alerts = uikittest::shownAlerts();
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.first()->title(), c.title);
        EXPECT_EQ(alerts.first()->message(), c.message);
        EXPECT_EQ(helper->cameraPicker(), nullptr);
        EXPECT_EQ(navigation->viewControllers().size(), 1);
        EXPECT_EQ(navigation->presentedViewController(), nullptr);
        alerts.first()->dismissWithClickedButtonIndex(0, false);
        QCoreApplication::processEvents();
    }
}

TEST_F(AvatarPickFlowTest, ACameraShotGoesThroughTheCropScreenToTheOwner)
{
    CameraService::install(std::make_shared<StubCamera>(true, CameraService::Authorization::Authorized));
    helper->changeAvatarByCamere();
    ASSERT_TRUE(waitAdvancing([&] { return helper->cameraPicker() && helper->cameraPicker()->isViewLoaded(); }));
    helper->cameraPicker()->takePicture();
    ASSERT_TRUE(waitAdvancing([&] { return cropScreen() != nullptr && navigation->presentedViewController() == nullptr; }));
    YbQXVwImageCropViewController* crop = cropScreen();
    EXPECT_EQ(crop->cropSize(), QSizeF(320, 320));
    EXPECT_EQ(crop->sourceImage().image().size(),
              scaleImageForScenes(UIImage(avatarGradient(640, 960)), ImageCompressSceneBlogAndIMOrigin).image().size());
    ASSERT_TRUE(waitAdvancing([&] { return crop->isViewLoaded() && crop->view()->window(); }));
    crop->imageCropView()->layoutIfNeeded();
    crop->_actionUse();
    ASSERT_EQ(cuts.size(), 1);
    const QSize source = crop->sourceImage().image().size();
    EXPECT_EQ(cuts.first().image().size(), QSize(source.width(), source.width()));
    EXPECT_TRUE(waitAdvancing([&] { return navigation->topViewController() == root; }));
}

TEST_F(AvatarPickFlowTest, AnAlbumPictureClosesThePickerAndOpensTheCropScreen)
{
    struct Case {
        QSize size;
        bool opens;
    };
    for (const Case c : {Case{{700, 500}, true}, Case{{100, 800}, false}}) {
        SCOPED_TRACE(c.size.width());
        helper->changeAvatarByAlbum();
        ASSERT_TRUE(waitAdvancing([&] { return dynamic_cast<ImagePickerController*>(navigation->topViewController()); }));
        auto* picker = dynamic_cast<ImagePickerController*>(navigation->topViewController());
        const ZqAsset asset = savePicture(u"pick%1.jpg"_s.arg(c.size.width()), avatarGradient(c.size.width(), c.size.height()));
        picker->delegate()->didSelectAssets(picker, {asset});
        if (!c.opens) {
            advance(std::chrono::milliseconds(100));
            EXPECT_EQ(navigation->topViewController(), picker);
            EXPECT_EQ(hudText(), u"图片尺寸小于110*110！"_s);
            picker->delegate()->imagePickerControllerDidCancelPick(picker);
            EXPECT_TRUE(waitAdvancing([&] { return navigation->topViewController() == root; }));
            continue;
        }
        ASSERT_TRUE(waitAdvancing([&] { return cropScreen() != nullptr; }));
        EXPECT_EQ(navigation->viewControllers().size(), 2); // the picker is gone
        EXPECT_EQ(cropScreen()->sourceImage().image().size(), c.size);
        cropScreen()->_actionCancel();
        EXPECT_TRUE(waitAdvancing([&] { return navigation->topViewController() == root; }));
        EXPECT_TRUE(cuts.isEmpty());
    }
}

} // namespace
