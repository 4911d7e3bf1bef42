// The deal editor against the stand-in backend: a camera photo is uploaded from its saved file
// and the deal created with the photo's id, first in the reloaded market and counted in the
// user's deals; an edit without a new photo sends no upload and keeps the photo's id; a
// prefilled deal without an id uploads its shown photo and is created; an upload refused or
// answered without "imgid" sends no deal; a library photo, where no camera opens, goes out as a
// camera photo does.
#include "MarketBackendStage.h"
#include "MarketCamera.h"

#include "secondary/controller/DealEditViewController.h"
#include "secondary/controller/MarketViewController.h"
#include "secondary/view/DealListTableView.h"
#include "secondary/view/PersonalDealView.h"
#include "secondary/view/SecondaryListView.h"

#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/picker/ImagePickerController.h"
#include "ui_framework/view/ZqPopOverNavigationHeader.h"

#include "testsupport/TempDir.h"

#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"

#include <QDir>
#include <QScopeGuard>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class DealEditBackendTest : public MarketBackendStage {
protected:
    void TearDown() override
    {
        CameraService::install(nullptr);
        MarketBackendStage::TearDown();
    }

    DealEditViewController* openEditor(MarketViewController* market, const std::optional<DealItem>& deal)
    {
        market->createOrModifyDeal(deal);
        settle();
        return dynamic_cast<DealEditViewController*>(market->navigationController()->topViewController());
    }
    void fill(DealEditViewController* editor, const QString& title)
    {
        editor->titleField()->setText(title);
        editor->descripField()->setText(u"九成新，自提"_s);
        editor->prictField()->setText(u"12.5"_s);
    }
    void release(DealEditViewController* editor)
    {
        editor->dealScrollView()->setContentOffset(QPointF(0, 200));
        settle();
        uikittest::tapView(editor->releaseBtn());
    }
    QList<loopback_http::HttpRequest> requestsTo(const QString& path)
    {
        QList<loopback_http::HttpRequest> matching;
        for (const auto& request : server().requests()) {
            if (request.path() == path)
                matching.append(request);
        }
        return matching;
    }
};

} // namespace

TEST_F(DealEditBackendTest, ACameraPhotoIsUploadedAndTheDealCreatedWithItsId)
{
    CameraService::install(std::make_shared<MarketCamera>(CameraService::Authorization::Authorized));
    UINavigationController* navigation = showMarket();
    auto* market = dynamic_cast<MarketViewController*>(navigation->topViewController());
    uikittest::tapView(market->header()->btnRight());
    settle();
    auto* editor = dynamic_cast<DealEditViewController*>(navigation->topViewController());
    ASSERT_TRUE(editor);
    uikittest::tapView(editor->cameraCtrl());
    settle();
    auto* picker = dynamic_cast<CameraPickerController*>(editor->presentedViewController());
    ASSERT_TRUE(picker);
    uikittest::tapView(picker->shutterButton());
    ASSERT_TRUE(eventually([&] { return !editor->cameraImageView()->image().isNull() && !editor->presentedViewController(); }));
    fill(editor, u"蓝色自行车"_s);
    release(editor);
    ASSERT_TRUE(eventually([&] { return navigation->topViewController() == market && toasts->texts.contains(u"发布成功"_s); }));

    const auto uploads = requestsTo(u"/photo/upload/"_s);
    ASSERT_EQ(uploads.size(), 1);
    const QUrlQuery query = uploads.first().query();
    EXPECT_EQ(query.queryItemValue(u"w"_s), u"280"_s);
    EXPECT_EQ(query.queryItemValue(u"h"_s), u"373"_s);
    const QString fileName = query.queryItemValue(u"filename"_s);
    EXPECT_TRUE(QRegularExpression(u"^_Vexo_ip_[0-9a-f]{32}_[0-9]{14}\\.jpg$"_s).match(fileName).hasMatch()) << fileName.toStdString();
    EXPECT_EQ(query.queryItemValue(u"filesize"_s).toLongLong(), uploads.first().body().size());
    EXPECT_TRUE(uploads.first().body().startsWith("\xFF\xD8")) << "a JPEG";
    const QImage sent = QImage::fromData(uploads.first().body());
    EXPECT_EQ(sent.size(), QSize(560, 746)) << "280 x 373 points at twice the pixels";
    const auto creates = requestsTo(u"/deal/create"_s);
    ASSERT_EQ(creates.size(), 1);
    const QJsonObject body = creates.first().jsonBody().object();
    EXPECT_EQ(body.value(u"uid"_s).toInteger(), qint64(kZhangLei));
    EXPECT_EQ(body.value(u"unitid"_s).toInteger(), testsupport::kSeedUnitId);
    EXPECT_EQ(body.value(u"price"_s).toString(), u"12.5"_s);
    EXPECT_EQ(body.value(u"sync"_s).toInt(), 0);
    EXPECT_EQ(body.value(u"location"_s).toObject(), (QJsonObject{{u"longitude"_s, u"0.0"_s}, {u"latitude"_s, u"0.0"_s}}));
    const QJsonObject image = body.value(u"image"_s).toArray().first().toObject();
    EXPECT_FALSE(image.value(u"imgid"_s).toVariant().toString().isEmpty());
    EXPECT_EQ(image.value(u"width"_s).toDouble(), 280);
    EXPECT_EQ(image.value(u"height"_s).toDouble(), 373);

    ASSERT_TRUE(eventually([&] { return !market->listView()->arrSecondaryList().isEmpty(); }));
    EXPECT_EQ(market->listView()->arrSecondaryList().first().title, u"蓝色自行车"_s) << "the new deal comes first";
    ASSERT_TRUE(eventually([&] { return !market->listView()->dealTableView()->isRefreshing(); }));
    settle();
    uikittest::saveGalleryImage(u"secondary_all_deals.png"_s);
}

// Where no camera opens the photo comes from the library, and it goes out as a camera photo
// does: the same 280 x 373 redraw, the same saved file's name and the same upload and create.
TEST_F(DealEditBackendTest, ALibraryPhotoIsRedrawnAndUploadedAsACameraPhotoIs)
{
    testsupport::TempDir library;
    ASSERT_TRUE(QDir(library.path()).mkpath(u"Camera Roll"_s));
    QImage picture(1200, 900, QImage::Format_RGB32); // another shape than the deal's photo
    picture.fill(QColor(200, 60, 60));
    ASSERT_TRUE(picture.save(library.path() + u"/Camera Roll/desk.jpg"_s, "JPEG"));
    ZqAssetsLibrary::setLibraryFolder(library.path());
    const auto forgetLibrary = qScopeGuard([] { ZqAssetsLibrary::setLibraryFolder(QString()); });

    UINavigationController* navigation = showMarket();
    auto* market = dynamic_cast<MarketViewController*>(navigation->topViewController());
    ASSERT_TRUE(market);
    const auto takeFromCamera = [&](DealEditViewController* editor) {
        CameraService::install(std::make_shared<MarketCamera>(CameraService::Authorization::Authorized));
        uikittest::tapView(editor->cameraCtrl());
        settle();
        auto* picker = dynamic_cast<CameraPickerController*>(editor->presentedViewController());
        ASSERT_TRUE(picker);
        uikittest::tapView(picker->shutterButton());
    };
    const auto takeFromLibrary = [&](DealEditViewController* editor) {
        CameraService::install(std::make_shared<CameraService>()); // a desktop without a camera
        uikittest::tapView(editor->cameraCtrl());
        settle();
        auto* picker = dynamic_cast<ImagePickerController*>(navigation->topViewController());
        ASSERT_TRUE(picker);
        UICollectionViewCell* photo = nullptr;
        ASSERT_TRUE(eventually([&] {
            picker->collectionView()->layoutIfNeeded();
            photo = picker->collectionView()->numberOfItemsInSection(0) > 1
                ? picker->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(1, 0)) : nullptr;
            return photo && uikittest::takesTouches(photo);
        })) << "the library's photo behind the camera cell";
        uikittest::tapView(photo);
        uikittest::tapView(picker->navigationHeader()->rightButton());
    };
    struct Source {
        const char* name;
        std::function<void(DealEditViewController*)> take;
    };
    const Source sources[] = {{"camera", takeFromCamera}, {"library", takeFromLibrary}};
    for (const Source& source : sources) {
        SCOPED_TRACE(source.name);
        toasts->texts.clear();
        // The market takes touches again once its list has reloaded.
        ASSERT_TRUE(eventually([&] { return uikittest::takesTouches(market->header()->btnRight()); }));
        uikittest::tapView(market->header()->btnRight());
        DealEditViewController* editor = nullptr;
        ASSERT_TRUE(eventually([&] { return (editor = dynamic_cast<DealEditViewController*>(navigation->topViewController())); }));
        settle();
        ASSERT_NO_FATAL_FAILURE(source.take(editor));
        ASSERT_TRUE(eventually([&] { return navigation->topViewController() == editor && !editor->presentedViewController()
                                            && !editor->cameraImageView()->image().isNull(); }));
        EXPECT_EQ(editor->cameraImageView()->image().size(), QSizeF(280, 373));
        EXPECT_TRUE(editor->bResizePhoto());
        EXPECT_TRUE(editor->shouldUploadImage());
        fill(editor, QString::fromLatin1(source.name));
        release(editor);
        ASSERT_TRUE(eventually([&] { return navigation->topViewController() == market && toasts->texts.contains(u"发布成功"_s); }));
    }

    const auto uploads = requestsTo(u"/photo/upload/"_s);
    const auto creates = requestsTo(u"/deal/create"_s);
    ASSERT_EQ(uploads.size(), 2);
    ASSERT_EQ(creates.size(), 2);
    for (int sent = 0; sent < 2; ++sent) {
        SCOPED_TRACE(sources[sent].name);
        const QUrlQuery query = uploads.at(sent).query();
        EXPECT_EQ(query.queryItemValue(u"w"_s), u"280"_s);
        EXPECT_EQ(query.queryItemValue(u"h"_s), u"373"_s);
        EXPECT_TRUE(QRegularExpression(u"^_Vexo_ip_[0-9a-f]{32}_[0-9]{14}\\.jpg$"_s).match(query.queryItemValue(u"filename"_s)).hasMatch());
        EXPECT_EQ(query.queryItemValue(u"filesize"_s).toLongLong(), uploads.at(sent).body().size());
        EXPECT_EQ(QImage::fromData(uploads.at(sent).body()).size(), QSize(560, 746)) << "280 x 373 points at twice the pixels";
        const QJsonObject image = creates.at(sent).jsonBody().object().value(u"image"_s).toArray().first().toObject();
        EXPECT_FALSE(image.value(u"imgid"_s).toVariant().toString().isEmpty());
        EXPECT_EQ(image.value(u"width"_s).toDouble(), 280);
        EXPECT_EQ(image.value(u"height"_s).toDouble(), 373);
    }
    // Each upload carries its own picture: the camera's yellow middle, the library's red.
    EXPECT_GT(QImage::fromData(uploads.at(0).body()).pixelColor(280, 373).green(), 150);
    EXPECT_LT(QImage::fromData(uploads.at(1).body()).pixelColor(280, 373).green(), 120);
}

TEST_F(DealEditBackendTest, AnEditWithoutANewPhotoKeepsTheIdAndAPrefilledDealUploadsItsPhoto)
{
    const QString dealId = putUpDeal(u"小提琴"_s);
    UINavigationController* navigation = showMarket();
    auto* market = dynamic_cast<MarketViewController*>(navigation->topViewController());
    const DealItem shown = DealItem::initFromDictionary(dealOnServer(dealId).toVariantMap());
    ASSERT_TRUE(shown.imgid);
    DealEditViewController* editor = openEditor(market, shown);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(eventually([&] { return !editor->cameraImageView()->image().isNull(); })) << "the deal's photo loads";
    editor->prictField()->setText(u"88"_s);
    release(editor);
    ASSERT_TRUE(eventually([&] { return navigation->topViewController() == market; }));
    EXPECT_TRUE(requestsTo(u"/photo/upload/"_s).isEmpty());
    const auto updates = requestsTo(u"/deal/update/"_s + dealId);
    ASSERT_EQ(updates.size(), 1);
    const QJsonObject body = updates.first().jsonBody().object();
    EXPECT_EQ(body.value(u"image"_s).toArray().first().toObject().value(u"imgid"_s).toVariant().toString(), *shown.imgid);
    EXPECT_EQ(body.value(u"status"_s).toInt(), 0);
    EXPECT_EQ(dealOnServer(dealId).value(u"price"_s).toVariant().toString(), u"88"_s);

    DealItem prize;
    prize.title = u"奖品：保温杯"_s;
    prize.imageUrl = shown.imageUrl;
    DealEditViewController* prefilled = openEditor(market, prize);
    ASSERT_TRUE(eventually([&] { return !prefilled->cameraImageView()->image().isNull(); }));
    fill(prefilled, prize.title);
    release(prefilled);
    ASSERT_TRUE(eventually([&] { return navigation->topViewController() == market; }));
    EXPECT_EQ(requestsTo(u"/photo/upload/"_s).size(), 1);
    EXPECT_EQ(requestsTo(u"/deal/create"_s).size(), 1);
}

TEST_F(DealEditBackendTest, AFailedUploadSendsNoDealAndKeepsTheEditorOpen)
{
    const QString dealId = putUpDeal(u"台式机"_s);
    UINavigationController* navigation = showMarket();
    auto* market = dynamic_cast<MarketViewController*>(navigation->topViewController());
    DealItem prefilled = DealItem::initFromDictionary(dealOnServer(dealId).toVariantMap());
    prefilled.dealId.clear();
    struct Case {
        const char* name;
        int status;
        QJsonObject body;
    } const cases[] = {
        {"413", 413, QJsonObject{{u"msg"_s, u"too large"_s}}},
        {"no imgid", 200, QJsonObject{{u"other"_s, 1}}},
    };
    DealEditViewController* editor = openEditor(market, prefilled);
    ASSERT_TRUE(eventually([&] { return !editor->cameraImageView()->image().isNull(); }));
    fill(editor, u"台式机"_s);
    for (const Case& c : cases) {
        toasts->texts.clear();
        script(u"/photo/upload/"_s, c.status, c.body);
        release(editor);
        ASSERT_TRUE(eventually([&] { return toasts->texts.contains(u"修改失败，请稍后再试"_s); })) << c.name;
        EXPECT_EQ(navigation->topViewController(), editor) << c.name;
        EXPECT_FALSE(editor->maskViewLoad()) << c.name;
    }
    EXPECT_TRUE(requestsTo(u"/deal/create"_s).isEmpty());
}
