// Editing a community and a team the way their managers do, at the stand-in backend: from the
// information page opened by the square, the creator of a community changes its avatar with the
// camera, chooses five tags and rewrites the introduction, and the joined home open beneath
// follows while another community's home keeps its own; a team manager changes the team's
// avatar from the album and its introduction.
#include "CommunityScreenEnvironment.h"

#include "square/controller/ChangeIntroViewController.h"
#include "square/controller/ChangeTagsViewController.h"
#include "square/controller/CommunityInfoAfterJionViewController.h"
#include "square/controller/CommunityInfoViewController.h"
#include "square/controller/DrawerContainerViewController.h"
#include "square/controller/TeamInfoViewController.h"
#include "square/core/LifeSquareContract.h"
#include "square/model/CommunityRecords.h"
#include "square/model/TeamRecords.h"
#include "square/service/ForumSDKWrapperService.h"
#include "square/service/group/GroupService.h"
#include "square/view/CommunityAndTeamIntroGotoCell.h"
#include "square/view/CommunityAvatarCell.h"
#include "square/view/CommunityDetailInfoCell.h"
#include "square/view/CommunityInfoTableViewCell.h"
#include "square/view/CommunityTagGotoCell.h"
#include "square/view/CommunityTagsView.h"
#include "square/view/TeamDetailInfoCell.h"

#include "group/core/GroupInterface.h"
#include "im/IMInterface.h"

#include "ui_framework/assets/CameraPickerController.h"
#include "ui_framework/assets/CameraService.h"
#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/photo/YbQXVwImageCropViewController.h"
#include "ui_framework/picker/ImagePickerController.h"

#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIApplication.h"
#include "uikit/UIWindow.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITextView.h"

#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <QDir>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <any>

using namespace Qt::StringLiterals;

namespace community_edit_end_to_end_test {

constexpr quint64 kCreatedCommunity = 102; // 张磊 created it
constexpr quint64 kManagedCommunity = 103;     // 张磊 manages it
constexpr quint64 kManagedTeam = 17;           // 张磊 manages it

// Noise compresses badly, so its upload takes several blocks.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(61);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return image;
}

// A camera that is there, allowed, and shoots the noise.
class NoiseCamera : public CameraService {
public:
    bool hasCamera() const override { return true; }
    Authorization authorizationStatus() const override { return Authorization::Authorized; }
    void capturePhoto(std::function<void(const UIImage&, const platform::Error&)> completion) override
    {
        platform::DispatchQueue::main()->async(
            [completion = std::move(completion)] { completion(UIImage(noise(640, 960)), platform::Error()); });
    }
};

class CommunityEditEndToEndTest : public CommunityScreenEnvironment {
protected:
    void SetUp() override
    {
        CommunityScreenEnvironment::SetUp();
        IMInterface::registerInterface(InterfaceFactory::factory());
        GroupInterface::registerInterface(InterfaceFactory::factory());
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        QDir(library.path()).mkpath(u"Camera Roll"_s);
        ZqAssetsLibrary::setLibraryFolder(library.path());
        ZqAssetsLibrary::setAccessDenied(false);
        CameraService::install(std::make_shared<NoiseCamera>());
        navigation = new UINavigationController(new UIViewController());
        window->setRootViewController(navigation);
        // The forum session is 张磊's from here on.
        m_forum->stopForumSDK();
        ASSERT_FALSE(signInStudent().isEmpty());
        m_forum = std::make_shared<ForumSDKWrapperService>();
        m_forum->startForumSDKService();
    }
    void TearDown() override
    {
        window->setRootViewController(nullptr);
        CameraService::install(nullptr);
        ZqAssetsLibrary::setLibraryFolder(QString());
        UIImage::setSearchPaths({});
        CommunityScreenEnvironment::TearDown();
    }

    static bool waitFor(const std::function<bool()>& condition)
    {
        return testsupport::waitUntil(condition, testsupport::kBackendPatience);
    }
    static QString hudText()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && !hud->isHidden() ? hud->labelText() : QString();
    }
    UIViewController* top() const { return navigation->topViewController(); }
    // Pushed as a user reaches it, and let settle.
    void push(UIViewController* screen)
    {
        navigation->pushViewController(screen, false);
        QCoreApplication::processEvents();
    }
    // A joined community's home in its drawer, as the square makes it, once its detail is in.
    CommunityInfoAfterJionViewController* pushJoinedHome(quint64 id)
    {
        auto* container = dynamic_cast<DrawerContainerViewController*>(square->createSideViewControllerWithCommunityID(id, QString()));
        EXPECT_NE(container, nullptr);
        if (!container)
            return nullptr;
        push(container);
        auto* home = dynamic_cast<CommunityInfoAfterJionViewController*>(container->centerViewController());
        EXPECT_TRUE(home && waitFor([&] { return home->communityInfo() && home->contentTableView()->numberOfSections() > 0; }));
        return home;
    }
    static QString shownIntro(CommunityInfoAfterJionViewController* home)
    {
        home->contentTableView()->layoutIfNeeded();
        auto* card = dynamic_cast<CommunityInfoTableViewCell*>(
            home->contentTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
        return card ? card->communityCharactorLabel()->text() : QString();
    }
    template<typename Record>
    std::shared_ptr<Record> load(const std::function<void(GroupService&, std::function<void(const std::shared_ptr<Record>&)>,
                                                          std::function<void(const QString&)>)>& start)
    {
        auto service = ZqBaseService::create<GroupService>();
        std::shared_ptr<Record> found;
        bool done = false;
        start(
            *service, [&](const std::shared_ptr<Record>& record) { found = record; done = true; },
            [&](const QString&) { done = true; });
        EXPECT_TRUE(waitFor([&] { return done; }));
        return found;
    }
    std::shared_ptr<CommunityDetailInfo> loadCommunity(quint64 id)
    {
        auto record = load<CommunityDetailInfo>([id](GroupService& service, auto ok, auto fail) {
            service.getCommunityWithID(id, std::move(ok), std::move(fail));
        });
        if (record)
            record->communityId = id;
        return record;
    }
    std::shared_ptr<TeamDetailInfo> loadTeam(quint64 id)
    {
        return load<TeamDetailInfo>([id](GroupService& service, auto ok, auto fail) {
            service.getTeamWithId(id, std::move(ok), std::move(fail));
        });
    }
    // The avatar sheet's button of that title, pressed once the sheet has slid in (views take no
    // touches while they move).
    void chooseFromAvatarSheet(const QString& title)
    {
        UIButton* button = nullptr;
        ASSERT_TRUE(waitFor([&] {
            const QList<UIActionSheet*> sheets = uikittest::shownSheets();
            if (sheets.isEmpty())
                return false;
            for (UIButton* candidate : uikittest::subviewsOfType<UIButton>(sheets.first()))
                if (candidate->currentTitle() == title)
                    button = candidate;
            return button && uikittest::takesTouches(button);
        }));
        uikittest::tapView(button);
    }
    // A tap once the view takes touches: a screen pushed with animation takes none while it slides.
    void tapWhenSettled(UIView* view)
    {
        ASSERT_TRUE(waitFor([&] { return uikittest::takesTouches(view); }));
        uikittest::tapView(view);
    }
    // The camera screen the page presented (in a navigation controller of its own).
    CameraPickerController* cameraScreen() const
    {
        auto* presented = dynamic_cast<UINavigationController*>(navigation->presentedViewController());
        return presented ? dynamic_cast<CameraPickerController*>(presented->topViewController()) : nullptr;
    }
    // The crop screen once it is on top, used as it is.
    void useTheCrop()
    {
        ASSERT_TRUE(waitFor([&] { return dynamic_cast<YbQXVwImageCropViewController*>(top()) && !navigation->presentedViewController(); }));
        auto* crop = dynamic_cast<YbQXVwImageCropViewController*>(top());
        ASSERT_TRUE(waitFor([&] { return crop->isViewLoaded() && crop->view()->window(); }));
        crop->imageCropView()->layoutIfNeeded();
        crop->_actionUse();
    }

    testsupport::TempDir library;
};

TEST_F(CommunityEditEndToEndTest, TheCreatorsCameraAvatarFiveTagsAndIntroductionReachTheOpenHomes)
{
    // Another community's home, then this one's, then its information page from the square.
    CommunityInfoAfterJionViewController* otherHome = pushJoinedHome(kManagedCommunity);
    ASSERT_NE(otherHome, nullptr);
    const QString otherIntro = shownIntro(otherHome);
    ASSERT_FALSE(otherIntro.isEmpty());
    CommunityInfoAfterJionViewController* home = pushJoinedHome(kCreatedCommunity);
    ASSERT_NE(home, nullptr);
    const auto record = loadCommunity(kCreatedCommunity);
    ASSERT_NE(record, nullptr);
    auto* page = dynamic_cast<CommunityInfoViewController*>(
        square->LifeSquareInterface::CreateCommunityDetailInfoViewControllerWithCommunityDetailInfo(record, kCreatedCommunity));
    ASSERT_NE(page, nullptr);
    push(page);
    page->contentTableView()->layoutIfNeeded();
    auto* header = dynamic_cast<CommunityDetailInfoCell*>(
        page->contentTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_NE(header, nullptr);

    // The avatar: the sheet, the camera, the crop, an upload of several blocks.
    const QString avatarBefore = record->avatar;
    tapWhenSettled(header->avatarCell()->avatarButton());
    chooseFromAvatarSheet(u"拍照"_s);
    ASSERT_TRUE(waitFor([&] { return cameraScreen() && cameraScreen()->isViewLoaded(); }));
    cameraScreen()->takePicture();
    useTheCrop();
    ASSERT_TRUE(waitFor([&] { return hudText() == u"更换头像成功"_s; }));
    EXPECT_EQ(top(), page) << "the crop screen is gone";
    EXPECT_NE(record->avatar, avatarBefore);
    EXPECT_EQ(home->communityInfo()->avatar, record->avatar) << "the joined home beneath shows the new avatar";
    EXPECT_NE(otherHome->communityInfo()->avatar, record->avatar);
    EXPECT_EQ(loadCommunity(kCreatedCommunity)->avatar, record->avatar);

    // Five tags from the tag row.
    header->tagGotoCell()->jumpTochangeTags({});
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<ChangeTagsViewController*>(top()) != nullptr; }));
    auto* tags = dynamic_cast<ChangeTagsViewController*>(top());
    ASSERT_TRUE(waitFor([&] { return tags->tagsView()->offeredButtons().size() >= 5; }));
    // Offered tags not yet chosen, until five are.
    for (UIButton* button : tags->tagsView()->offeredButtons()) {
        if (tags->tagsView()->saveTagArray().size() == 5)
            break;
        const auto& chosen = tags->tagsView()->saveTagArray();
        if (std::none_of(chosen.begin(), chosen.end(), [&](const auto& tag) { return tag->name == button->currentTitle(); }))
            tags->tagsView()->onclickselectTagButton(button);
    }
    ASSERT_EQ(tags->tagsView()->saveTagArray().size(), 5);
    tapWhenSettled(tags->commitButton());
    ASSERT_TRUE(waitFor([&] { return top() == page; }));
    ASSERT_TRUE(home->communityInfo()->tags);
    EXPECT_EQ(home->communityInfo()->tags->size(), 5);
    ASSERT_TRUE(loadCommunity(kCreatedCommunity)->tags);
    EXPECT_EQ(loadCommunity(kCreatedCommunity)->tags->size(), 5);
    page->contentTableView()->layoutIfNeeded();
    uikittest::saveGalleryImage(u"community_info_creator.png"_s);

    // A new introduction from the introduction row.
    const QString intro = u"一起解题，一起进步"_s;
    header->introGotoCell()->jumpToChangeIntro(record->intro);
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<ChangeIntroViewController*>(top()) != nullptr; }));
    auto* introEditor = dynamic_cast<ChangeIntroViewController*>(top());
    introEditor->introTextView()->setText(intro);
    tapWhenSettled(introEditor->commitButton());
    ASSERT_TRUE(waitFor([&] { return record->intro == intro; }));
    EXPECT_EQ(loadCommunity(kCreatedCommunity)->intro, intro);
    EXPECT_EQ(home->communityInfo()->intro, intro);
    EXPECT_EQ(shownIntro(home), intro);
    EXPECT_EQ(shownIntro(otherHome), otherIntro) << "another community's home keeps its own";
}

TEST_F(CommunityEditEndToEndTest, AMembersPageOffersNoEdits)
{
    constexpr quint64 kJoinedCommunity = 105; // 张磊 is a member
    const auto record = loadCommunity(kJoinedCommunity);
    ASSERT_NE(record, nullptr);
    auto* page = dynamic_cast<CommunityInfoViewController*>(
        square->LifeSquareInterface::CreateCommunityDetailInfoViewControllerWithCommunityDetailInfo(record, kJoinedCommunity));
    ASSERT_NE(page, nullptr);
    showPushed(page);
    page->contentTableView()->layoutIfNeeded();
    auto* header = dynamic_cast<CommunityDetailInfoCell*>(
        page->contentTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->avatarCell()->touchAvatarDelegate(), nullptr);
    EXPECT_FALSE(header->tagGotoCell()->jumpTochangeTags);
    EXPECT_FALSE(header->introGotoCell()->jumpToChangeIntro);
    uikittest::saveGalleryImage(u"community_info_member.png"_s);
}

TEST_F(CommunityEditEndToEndTest, ATeamManagersAlbumAvatarAndIntroductionKeepTheTeamsName)
{
    const auto record = loadTeam(kManagedTeam);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->role, TeamRoleManager);
    const QString name = record->name;
    const quint64 avatarBefore = record->avatarId;
    std::optional<QVariantMap> introNote;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        LifeSquareObserverInterface::kTeamIntroChange, [&](const platform::Notification& note) {
            if (const auto* map = std::any_cast<QVariantMap>(&note.object))
                introNote = *map;
        });
    auto* page = dynamic_cast<TeamInfoViewController*>(
        square->LifeSquareInterface::CreateTeamDetailInfoViewControllerWithTeamDetailInfo(record, kManagedTeam));
    ASSERT_NE(page, nullptr);
    showPushed(page);
    page->contentTableView()->layoutIfNeeded();
    auto* header = dynamic_cast<TeamDetailInfoCell*>(
        page->contentTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_NE(header, nullptr);
    ASSERT_NE(header->avatarCell()->touchAvatarDelegate(), nullptr);

    // The avatar from the album: the image service, then the team's edit.
    const QString path = library.filePath(u"Camera Roll/team.jpg"_s);
    ASSERT_TRUE(noise(700, 700).save(path, "JPG", 95));
    tapWhenSettled(header->avatarCell()->avatarButton());
    chooseFromAvatarSheet(text(u"CreateCommunityAndTeamAvatar_Change_By_Album"_s));
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<ImagePickerController*>(top()) != nullptr; }));
    auto* picker = dynamic_cast<ImagePickerController*>(top());
    ZqAsset asset;
    asset.url = QUrl::fromLocalFile(path);
    picker->delegate()->didSelectAssets(picker, {asset});
    useTheCrop();
    ASSERT_TRUE(waitFor([&] { return hudText() == u"更换头像成功"_s; }));
    auto stored = loadTeam(kManagedTeam);
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored->avatarId, avatarBefore);
    EXPECT_EQ(stored->name, name) << "the edit sends the name as it was";

    // The introduction.
    const QString intro = u"每周三下午活动"_s;
    header->introGotoCell()->jumpToChangeIntro(record->intro);
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<ChangeIntroViewController*>(top()) != nullptr; }));
    auto* introEditor = dynamic_cast<ChangeIntroViewController*>(top());
    introEditor->introTextView()->setText(intro);
    tapWhenSettled(introEditor->commitButton());
    ASSERT_TRUE(waitFor([&] { return introNote.has_value(); }));
    stored = loadTeam(kManagedTeam);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->intro, intro);
    EXPECT_EQ(stored->name, name);
    EXPECT_NE(stored->avatarId, avatarBefore) << "the introduction's edit keeps the new avatar";
}

} // namespace community_edit_end_to_end_test
