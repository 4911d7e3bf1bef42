// The guide's avatar as 张磊 against the stand-in backend: the photo scaled to at most 1920;
// the camera refused or taken, a library photo picked, cut on the crop screen and handed over;
// the upload of the 640 x 640 square (as it is when it has that size) then the whole photo, with
// the progress over both ending at 1; a photo the service already has counting as uploaded; a
// refused square showing its toast with no outcome; the library's failures after half a second;
// no network at the manager's own check leaving no overlay up.
#include "register/guide/userImgManager/GuidingCropImgViewController.h"
#include "register/guide/userImgManager/GuidingSettingImgManager.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "ui_framework/assets/CameraService.h"
#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/photo/YbQXVwImageCropView.h"
#include "ui_framework/photo/YbQXVwImageCropViewController.h"
#include "ui_framework/photo_picker/ZqAssetsCollectionViewController.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "user/core/CurUserInfo.h"

#include "platform/DispatchQueue.h"
#include "platform/VirtualClock.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QJsonObject>
#include <QPainter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace guiding_setting_img_manager_test {

constexpr quint64 kZhangLei = 100001;

// A photo with a gradient, so that a redraw shows.
UIImage picture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::blue);
    painter.fillRect(image.rect(), gradient);
    return UIImage(image);
}

TEST(GuidingCutImageTest, ThePhotosLongerSideBecomesAtMost1920)
{
    struct Case {
        QSize photo;
        QSizeF expected;
    };
    const Case cases[] = {
        {{4000, 3000}, {1920, 1440}},
        {{1920, 1080}, {1920, 1080}},
        {{1000, 2400}, {800, 1920}},
        {{1921, 1921}, {1920, 1920}},
        {{300, 200}, {300, 200}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuidingSettingImgManager::cutImage(picture(c.photo)).size(), c.expected) << c.photo.width() << "x" << c.photo.height();
    // A photo small enough is the very image given, not a copy.
    const UIImage small = picture({1920, 1080});
    EXPECT_EQ(GuidingSettingImgManager::cutImage(small).image().cacheKey(), small.image().cacheKey());
}

// A camera present or not, with any authorisation, whose shot is a photo of the given size.
class StubCamera : public CameraService {
public:
    StubCamera(bool present, Authorization status, QSize shot = {4000, 3000})
        : m_present(present), m_status(status), m_shot(shot)
    {
    }
    bool hasCamera() const override { return m_present; }
    Authorization authorizationStatus() const override { return m_status; }
    void startPreview(std::function<void(const QImage&)>) override {}
    void stopPreview() override {}
    void capturePhoto(std::function<void(const UIImage&, const platform::Error&)> completion) override
    {
        platform::DispatchQueue::main()->async(
            [completion = std::move(completion), shot = picture(m_shot)] { completion(shot, platform::Error()); });
    }

private:
    bool m_present;
    Authorization m_status;
    QSize m_shot;
};

// The avatar step: each call as a word, the progress values, the crops and the outcomes.
struct AvatarStep : GuidingSetAvatarDelegate {
    void showMaskViewForLoad() override { calls << u"mask"_s; }
    void showMaskViewProgress(float progress) override
    {
        calls << u"progress"_s;
        progresses << progress;
    }
    void hideMaskViewForLoad() override { calls << u"hide"_s; }
    void avatarRefreshAfterUpload(const UIImage& image, bool status) override
    {
        calls << (status ? u"uploaded"_s : u"failed"_s);
        uploaded = image;
    }
    void guidingDidFinishCropImg(const UIImage& image) override
    {
        calls << u"cropped"_s;
        cropped = image;
    }
    QStringList calls;
    QList<float> progresses;
    UIImage uploaded;
    UIImage cropped;
};

class GuidingSettingImgManagerTest : public testsupport::StandInBackendTest {
protected:
    void SetUp() override
    {
        platform::Clock::setShared(clock);
        StandInBackendTest::SetUp();
        ASSERT_TRUE(m_server);
        (void)ZqBaseFileConfigManager::shareManager();
        const QString sid = testsupport::loginSession(server(), u"2021110101@1001"_s, u"tv100001"_s);
        ASSERT_FALSE(sid.isEmpty());
        CurUserInfo::instance().setQwUid(kZhangLei);
        CurUserInfo::instance().setStrSid(sid);
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        ZqAssetsLibrary::setLibraryFolder(library.path());
        ZqAssetsLibrary::setAccessDenied(false);

        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        host = new UIViewController;
        navigation = new UINavigationController(host);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        QCoreApplication::processEvents();
        manager = std::make_unique<GuidingSettingImgManager>();
        manager->setDelegate(&step);
        manager->setParentVC(host);
    }
    devserver::DevServerOptions backendOptions() const override { return keepingRequests(); }
    void TearDown() override
    {
        manager.reset();
        window.reset();
        QCoreApplication::processEvents();
        CameraService::install(nullptr);
        YbNetReqKiv_avatar::deleteManager();
        CurUserInfo::instance().setQwUid(0);
        UIImage::setSearchPaths({});
        StandInBackendTest::TearDown();
        platform::Clock::setShared(nullptr);
    }

    void advance(std::chrono::milliseconds duration)
    {
        const std::chrono::milliseconds frame(16);
        for (std::chrono::milliseconds done(0); done < duration; done += frame)
            clock->advance(std::min(frame, duration - done));
    }
    bool waitFor(const std::function<bool()>& condition)
    {
        return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { advance(step); }, condition,
                                          testsupport::kBackendPatience);
    }
    // The crop screen presented over the host, once it is on screen.
    GuidingCropImgViewController* presentedCrop()
    {
        GuidingCropImgViewController* crop = nullptr;
        const bool shown = waitFor([&] {
            auto* presented = dynamic_cast<UINavigationController*>(host->presentedViewController());
            crop = presented ? dynamic_cast<GuidingCropImgViewController*>(presented->topViewController()) : nullptr;
            return crop != nullptr;
        });
        EXPECT_TRUE(shown);
        advance(std::chrono::milliseconds(400));
        return crop;
    }
    QStringList shownToasts() const
    {
        QStringList texts;
        for (UIWindow* shown : UIApplication::sharedApplication()->windows())
            for (const NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(shown))
                texts.append(toast->text());
        return texts;
    }
    QList<loopback_http::HttpRequest> requestsTo(const QString& path)
    {
        QList<loopback_http::HttpRequest> found;
        for (const auto& request : server().requests())
            if (request.path() == path)
                found.append(request);
        return found;
    }
    void script(const QString& path, int status, const QJsonObject& body)
    {
        control(u"/control/script"_s, QJsonObject{{u"path"_s, path}, {u"status"_s, status}, {u"body"_s, body},
                                                  {u"times"_s, 1}, {u"prefix"_s, false}});
    }
    // Uploads a crop result of these pictures and waits for the overlay to go.
    void upload(const UIImage& cut, const UIImage& photo)
    {
        manager->upLoadImageData({{kUIImagePickerControllerOriginalImage, QVariant::fromValue(photo)},
                                  {kUIImagePickerControllerEditedImage, QVariant::fromValue(cut)}},
                                 0);
        ASSERT_TRUE(waitFor([this] { return step.calls.contains(u"hide"_s); })) << step.calls.join(u' ').toStdString();
    }
    // The picture part of a multipart body.
    static QImage filePart(const QByteArray& body)
    {
        const qsizetype start = body.indexOf("\xff\xd8");
        const qsizetype end = body.lastIndexOf("\xff\xd9");
        return start < 0 || end < start ? QImage() : QImage::fromData(body.mid(start, end + 2 - start), "JPG");
    }

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    testsupport::FakeServices services;
    testsupport::TempDir library;
    std::unique_ptr<UIWindow> window;
    UIViewController* host = nullptr;              // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
    AvatarStep step;
    std::unique_ptr<GuidingSettingImgManager> manager;
};

TEST_F(GuidingSettingImgManagerTest, TheSquareGoesAt640ThenThePhotoWithTheProgressEndingAt1)
{
    struct Case {
        const char* name;
        QSize cut;
        bool sentAsItIs;
    };
    const Case cases[] = {
        {"a 640 square", {640, 640}, true},
        {"a smaller square", {320, 320}, false},
        {"not a square", {400, 300}, false},
    };
    for (const Case& c : cases) {
        step = AvatarStep();
        const qsizetype facesBefore = requestsTo(u"/face/upload"_s).size();
        const UIImage cut = picture(c.cut);
        upload(cut, picture({1200, 900}));
        EXPECT_EQ(step.calls.first(), u"mask"_s) << c.name;
        EXPECT_EQ(step.calls.mid(step.calls.size() - 3), (QStringList{u"uploaded"_s, u"progress"_s, u"hide"_s})) << c.name;
        EXPECT_TRUE(std::is_sorted(step.progresses.begin(), step.progresses.end())) << c.name;
        EXPECT_LE(*std::max_element(step.progresses.begin(), step.progresses.end()), 1.0f) << c.name;
        EXPECT_EQ(step.progresses.last(), 1.0f) << c.name;
        EXPECT_EQ(step.uploaded.size(), QSizeF(640, 640)) << c.name;
        EXPECT_EQ(step.uploaded.image().cacheKey() == cut.image().cacheKey(), c.sentAsItIs) << c.name;

        const auto faces = requestsTo(u"/face/upload"_s);
        ASSERT_EQ(faces.size(), facesBefore + 1) << c.name;
        const QByteArray body = faces.last().body();
        EXPECT_EQ(filePart(body).size(), QSize(640, 640)) << c.name;
        EXPECT_TRUE(body.contains("name=\"flag\"\r\n\r\n0")) << c.name;
        EXPECT_GT(manager->totalDataLength(), manager->eImgDataLength()) << c.name;
    }
    // The md5 field names the square's bytes, and each square went under a new name.
    const auto faces = requestsTo(u"/face/upload"_s);
    ASSERT_EQ(faces.size(), 3);
    EXPECT_EQ(requestsTo(u"/photowall/upload"_s).size(), 3);
    const QByteArray body = faces.first().body();
    const QImage sent = filePart(body);
    const qsizetype start = body.indexOf("\xff\xd8");
    const QByteArray jpeg = body.mid(start, body.lastIndexOf("\xff\xd9") + 2 - start);
    const QByteArray md5 = QCryptographicHash::hash(jpeg, QCryptographicHash::Md5).toHex();
    EXPECT_TRUE(body.contains(QByteArray(QByteArray("name=\"md5\"\r\n\r\n") + md5))) << md5.toStdString();
    EXPECT_FALSE(sent.isNull());
}

TEST_F(GuidingSettingImgManagerTest, ThePhotosEndDecidesTheOutcomeAndAnAlreadyStoredPhotoCounts)
{
    struct Case {
        const char* name;
        QJsonObject reply;
        QString outcome;
    };
    const Case cases[] = {
        {"already stored", QJsonObject{{u"code"_s, 500}, {u"msg"_s, u"201图片已经在"_s}}, u"uploaded"_s},
        {"refused", QJsonObject{{u"code"_s, 500}, {u"msg"_s, u"照片太大"_s}}, u"failed"_s},
    };
    for (const Case& c : cases) {
        step = AvatarStep();
        script(u"/photowall/upload"_s, 200, c.reply);
        upload(picture({640, 640}), picture({800, 600}));
        EXPECT_TRUE(step.calls.contains(c.outcome)) << c.name << ": " << step.calls.join(u' ').toStdString();
        EXPECT_EQ(step.calls.last(), u"hide"_s) << c.name;
        EXPECT_EQ(step.uploaded.size(), QSizeF(640, 640)) << c.name;
    }
}

TEST_F(GuidingSettingImgManagerTest, ARefusedSquareShowsItsToastAndNoOutcomeNorPhoto)
{
    script(u"/face/upload"_s, 500, QJsonObject{{u"msg"_s, u"服务器错误"_s}});
    upload(picture({640, 640}), picture({800, 600}));
    EXPECT_EQ(step.calls.first(), u"mask"_s);
    EXPECT_EQ(step.calls.last(), u"hide"_s);
    EXPECT_FALSE(step.calls.contains(u"uploaded"_s));
    EXPECT_FALSE(step.calls.contains(u"failed"_s));
    EXPECT_FALSE(shownToasts().isEmpty());
    EXPECT_TRUE(requestsTo(u"/photowall/upload"_s).isEmpty());
    EXPECT_FALSE(manager->isUploading());
}

TEST_F(GuidingSettingImgManagerTest, NoNetworkAtTheManagersCheckStartsNothingAndLeavesNoOverlay)
{
    services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    manager->upLoadImageData({{kUIImagePickerControllerOriginalImage, QVariant::fromValue(picture({800, 600}))},
                              {kUIImagePickerControllerEditedImage, QVariant::fromValue(picture({640, 640}))}},
                             0);
    EXPECT_EQ(step.calls, QStringList{u"hide"_s});
    EXPECT_FALSE(manager->isUploading());
    EXPECT_TRUE(requestsTo(u"/face/upload"_s).isEmpty());
}

TEST_F(GuidingSettingImgManagerTest, ReleasingTheManagerStopsTheUpload)
{
    manager->upLoadImageData({{kUIImagePickerControllerOriginalImage, QVariant::fromValue(picture({800, 600}))},
                              {kUIImagePickerControllerEditedImage, QVariant::fromValue(picture({640, 640}))}},
                             0);
    ASSERT_TRUE(manager->isUploading());
    manager.reset();
    advance(std::chrono::milliseconds(500));
    QCoreApplication::processEvents();
    EXPECT_EQ(step.calls, QStringList{u"mask"_s});
}

TEST_F(GuidingSettingImgManagerTest, ARefusedCameraShowsItsAlertAndAMissingOneNothing)
{
    CameraService::install(std::make_shared<StubCamera>(true, CameraService::Authorization::Denied));
    manager->onSetAvatorByCamera();
    advance(std::chrono::milliseconds(500));
    QList<UIAlertView*> alerts = uikittest::shownAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first()->title(), platform::localizedString(u"TakePic_cameraCannotUse_alert_title"_s));
    EXPECT_EQ(alerts.first()->message(), platform::localizedString(u"TakePic_cameraCannotUse_alert_msg"_s));
    uikittest::pressAlertButton(alerts.first(), platform::localizedString(u"Common_msg_Confirm"_s));
    ASSERT_TRUE(waitFor([] { return uikittest::shownAlerts().isEmpty(); }));

    CameraService::install(std::make_shared<StubCamera>(false, CameraService::Authorization::Authorized));
    manager->onSetAvatorByCamera();
    advance(std::chrono::milliseconds(500));
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
    EXPECT_EQ(host->presentedViewController(), nullptr);
}

TEST_F(GuidingSettingImgManagerTest, ACameraShotGoesToTheCropScreenScaledDown)
{
    CameraService::install(std::make_shared<StubCamera>(true, CameraService::Authorization::Authorized));
    manager->onSetAvatorByCamera();
    CameraPickerController* camera = nullptr;
    ASSERT_TRUE(waitFor([&] {
        auto* presented = dynamic_cast<UINavigationController*>(host->presentedViewController());
        camera = presented ? dynamic_cast<CameraPickerController*>(presented->topViewController()) : nullptr;
        return camera != nullptr;
    }));
    advance(std::chrono::milliseconds(400));
    camera->takePicture();
    GuidingCropImgViewController* crop = presentedCrop();
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(crop->sourceImage().size(), QSizeF(1920, 1440));
    EXPECT_EQ(crop->cropSize(), QSizeF(320, 320));
}

TEST_F(GuidingSettingImgManagerTest, ALibraryPhotoIsCutOnTheCropScreenAndHandedToTheStep)
{
    QDir().mkpath(library.path() + u"/Camera Roll"_s);
    const QString path = library.path() + u"/Camera Roll/tall.jpg"_s;
    ASSERT_TRUE(picture({1000, 2400}).image().save(path, "JPG"));
    ZqAsset gone;
    gone.url = QUrl::fromLocalFile(library.path() + u"/gone.jpg"_s);

    // A selection of no photos starts nothing; an unreadable photo only says so.
    manager->didSelectAssets(nullptr, {});
    manager->didSelectAssets(nullptr, {gone});
    advance(std::chrono::milliseconds(100));
    EXPECT_EQ(host->presentedViewController(), nullptr);
    EXPECT_EQ(shownToasts(), QStringList{platform::localizedString(u"YbQXVwCtrlPeopleAlbum_hub_Msg_AccessAlbumFailed"_s)});

    // The user opens the library, its one album and taps the photo.
    manager->onSetAvatorByAlbum();
    UINavigationController* pickerNavigation = nullptr;
    ASSERT_TRUE(waitFor([&] {
        pickerNavigation = dynamic_cast<UINavigationController*>(host->presentedViewController());
        auto* picker = pickerNavigation ? dynamic_cast<ZqImagePickerController*>(pickerNavigation->topViewController()) : nullptr;
        return picker && picker->tableView()->numberOfRowsInSection(0) == 1;
    }));
    advance(std::chrono::milliseconds(400));
    auto* picker = static_cast<ZqImagePickerController*>(pickerNavigation->topViewController());
    EXPECT_EQ(picker->maximumNumberOfSelection(), 1u);
    uikittest::tapView(picker->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ZqAssetsCollectionViewController* grid = nullptr;
    ASSERT_TRUE(waitFor([&] {
        grid = dynamic_cast<ZqAssetsCollectionViewController*>(pickerNavigation->topViewController());
        return grid && grid->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0));
    }));
    advance(std::chrono::milliseconds(400));
    uikittest::tapView(grid->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0)));
    GuidingCropImgViewController* crop = presentedCrop();
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(crop->sourceImage().size(), QSizeF(800, 1920));
    EXPECT_EQ(crop->imageCropView()->cropSize(), QSizeF(320, 320));
    uikittest::saveGalleryImage(u"register_guide_crop_avatar.png"_s);

    uikittest::tapView(crop->doneButton());
    ASSERT_EQ(step.calls, QStringList{u"cropped"_s});
    EXPECT_FALSE(step.cropped.isNull());
    EXPECT_EQ(manager->cropImg().image(), step.cropped.image());
    EXPECT_EQ(manager->infoDic().value(kUIImagePickerControllerOriginalImage).value<UIImage>().size(), QSizeF(800, 1920));
    ASSERT_TRUE(waitFor([this] { return host->presentedViewController() == nullptr; }));

    // The avatar step's "下一步" uploads that crop.
    manager->upLoadImageHandle();
    ASSERT_TRUE(waitFor([this] { return step.calls.contains(u"hide"_s); })) << step.calls.join(u' ').toStdString();
    EXPECT_TRUE(step.calls.contains(u"uploaded"_s));
    EXPECT_EQ(requestsTo(u"/face/upload"_s).size(), 1);
    EXPECT_EQ(requestsTo(u"/photowall/upload"_s).size(), 1);
}

TEST_F(GuidingSettingImgManagerTest, TheLibrarysFailureSaysWhyHalfASecondLater)
{
    struct Case {
        qint64 code;
        const char* text;
    };
    const Case cases[] = {
        {GuidingSettingImgManager::kAlbumAccessDenied, "无法访问相册，请允许本应用访问你的照片"},
        {-1, "读取相册图片失败"},
    };
    for (const Case& c : cases) {
        manager->failedSelectAssetWithError(nullptr, platform::Error::make(u"ALAssetsLibraryErrorDomain"_s, c.code, u"denied"_s));
        advance(std::chrono::milliseconds(400));
        EXPECT_TRUE(shownToasts().isEmpty()) << c.code;
        advance(std::chrono::milliseconds(200));
        EXPECT_EQ(shownToasts(), QStringList{QString::fromUtf8(c.text)}) << c.code << ": the text, never its key";
        advance(std::chrono::seconds(5));
        ASSERT_TRUE(waitFor([this] { return shownToasts().isEmpty(); })) << c.code;
    }
}

} // namespace guiding_setting_img_manager_test
