// A deal published on a desktop without a camera, as 张磊 meets it against the stand-in backend:
// from the main tabs the me tab's application centre opens the second-hand market; the deal
// editor's photo area offers the photo library, the picture chosen there shows at the deal's
// size, and the deal goes out with it, first in the market's list.
#include "AppLogin.h"
#include "BackendTest.h"
#include "UIKitTestSupport.h"

#include "app_center/controller/AppListViewController.h"
#include "app_center/view/NineBoxCell.h"
#include "personal_home/controller/MineViewController.h"
#include "secondary/controller/DealEditViewController.h"
#include "secondary/controller/MarketViewController.h"
#include "secondary/view/DealListTableView.h"
#include "secondary/view/SecondaryHeaderView.h"
#include "secondary/view/SecondaryListView.h"
#include "ui_framework/assets/CameraService.h"
#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/controller/UIBaseTabBarController.h"
#include "ui_framework/picker/ImagePickerController.h"
#include "ui_framework/view/ZqPopOverNavigationHeader.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"

#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include "AppAccount.h"

#include <QDir>
#include <QImage>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace deal_without_camera_test {

using secondaryapp::kPatience;
using secondaryapp::kStudentAccount;
using secondaryapp::kStudentPassword;

class DealWithoutCameraEndToEndTest : public BackendTest {
protected:
    void TearDown() override
    {
        CameraService::install(nullptr);
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    static bool eventually(const std::function<bool()>& condition) { return testsupport::waitUntil(condition, kPatience); }
    static void tapWhenReady(UIView* view)
    {
        ASSERT_TRUE(eventually([view] { return uikittest::takesTouches(view); }));
        uikittest::tapView(view);
    }
    static AppUnit* tileNamed(AppListViewController* list, const QString& name)
    {
        UITableView* table = list->appTableView();
        for (int section = 0; section < table->numberOfSections(); ++section) {
            table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, section), UITableViewScrollPosition::Middle, false);
            UIApplication::sharedApplication()->layoutAllWindows();
            if (auto* cell = dynamic_cast<NineBoxCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, section))))
                for (AppUnit* tile : cell->appUnitArray())
                    if (tile->appNameLabel()->text() == name)
                        return tile;
        }
        return nullptr;
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
};

} // namespace deal_without_camera_test

using deal_without_camera_test::DealWithoutCameraEndToEndTest;

TEST_F(DealWithoutCameraEndToEndTest, TheEditorTakesTheDealsPhotoFromTheLibrary)
{
    testsupport::TempDir library;
    ASSERT_TRUE(QDir(library.path()).mkpath(u"Camera Roll"_s));
    QImage picture(900, 1200, QImage::Format_RGB32);
    picture.fill(QColor(60, 160, 90));
    ASSERT_TRUE(picture.save(library.path() + u"/Camera Roll/lamp.jpg"_s, "JPEG"));
    ZqAssetsLibrary::setLibraryFolder(library.path());
    const auto forgetLibrary = qScopeGuard([] { ZqAssetsLibrary::setLibraryFolder(QString()); });

    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_TRUE(m_screens.login);
    MainTabViewController* tabs = shelltest::logIn(m_screens, kStudentAccount, kStudentPassword);
    ASSERT_TRUE(tabs);
    CameraService::install(std::make_shared<CameraService>()); // the desktop has no camera

    // The me tab's application centre, its market tile.
    tabs->setSelectedIndex(4);
    auto* me = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
    ASSERT_TRUE(me);
    auto* mine = dynamic_cast<MineViewController*>(me->topViewController());
    ASSERT_TRUE(mine && mine->appCenterEntry());
    tapWhenReady(mine->appCenterEntry());
    AppListViewController* list = nullptr;
    ASSERT_TRUE(eventually([&] { return (list = dynamic_cast<AppListViewController*>(me->topViewController())); }));
    // Once the platform's menu has come (its three types, then the program's own), the list
    // stays as it is.
    ASSERT_TRUE(eventually([&] { return !list->isUpdateUI() && list->appInfoArray().size() == 4; }));
    AppUnit* tile = nullptr;
    ASSERT_TRUE(eventually([&] {
        tile = tileNamed(list, u"二手市场"_s);
        return tile && uikittest::takesTouches(tile->openAppButton());
    }));
    uikittest::tapView(tile->openAppButton());
    MarketViewController* market = nullptr;
    ASSERT_TRUE(eventually([&] { return (market = dynamic_cast<MarketViewController*>(me->topViewController())); }));
    ASSERT_TRUE(eventually([&] { return market->listView() && !market->listView()->arrSecondaryList().isEmpty(); }));

    // The photo area opens the library; the picture chosen there is the deal's photo.
    tapWhenReady(market->header()->btnRight());
    DealEditViewController* editor = nullptr;
    ASSERT_TRUE(eventually([&] { return (editor = dynamic_cast<DealEditViewController*>(me->topViewController())); }));
    tapWhenReady(editor->cameraCtrl());
    ImagePickerController* picker = nullptr;
    ASSERT_TRUE(eventually([&] { return (picker = dynamic_cast<ImagePickerController*>(me->topViewController())); }))
        << "the photo library, not nothing";
    EXPECT_FALSE(editor->presentedViewController());
    UICollectionViewCell* photo = nullptr;
    ASSERT_TRUE(eventually([&] {
        picker->collectionView()->layoutIfNeeded();
        photo = picker->collectionView()->numberOfItemsInSection(0) > 1
            ? picker->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(1, 0)) : nullptr;
        return photo && uikittest::takesTouches(photo);
    }));
    uikittest::tapView(photo);
    tapWhenReady(picker->navigationHeader()->rightButton());
    ASSERT_TRUE(eventually([&] { return me->topViewController() == editor && !editor->cameraImageView()->image().isNull(); }));
    EXPECT_EQ(editor->cameraImageView()->image().size(), QSizeF(280, 373));
    EXPECT_TRUE(editor->cameraView()->isHidden());

    editor->titleField()->setText(u"台灯"_s);
    editor->descripField()->setText(u"宿舍用，可调光"_s);
    editor->prictField()->setText(u"30"_s);
    editor->dealScrollView()->setContentOffset(QPointF(0, 200));
    tapWhenReady(editor->releaseBtn());
    ASSERT_TRUE(eventually([&] { return me->topViewController() == market; }));
    ASSERT_TRUE(eventually([&] {
        return !market->listView()->arrSecondaryList().isEmpty() && market->listView()->arrSecondaryList().first().title == u"台灯"_s;
    })) << "the new deal comes first";
    EXPECT_EQ(requestCount(u"/photo/upload/"_s), 1);
    EXPECT_FALSE(market->listView()->arrSecondaryList().first().imageUrl.isEmpty()) << "with the library's photo";
}
