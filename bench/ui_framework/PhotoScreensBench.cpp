// The photo screens on big libraries:
// - paging the browser through 100 photos of 12 megapixels (each page waits until its photo
//   shows), its time per page and the most photos held decoded at once, against decoding the
//   same files one after another with a bare QImageReader;
// - opening the older picker, and the multiple-photo picker's album grid, on a 3,000-photo
//   album until its first grid shows thumbnails, against decoding every photo of the album at
//   full size.
// The photos are made at start in a temporary folder (one JPEG, the rest hard links to it).
#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/photo/MultiPhotoViewController.h"
#include "ui_framework/photo/PhotoRecord.h"
#include "ui_framework/photo/ZoomView.h"
#include "ui_framework/picker/ImagePickerCell.h"
#include "ui_framework/picker/ImagePickerController.h"
#include "ui_framework/photo_picker/ZqAssetsCollectionViewCell.h"
#include "ui_framework/photo_picker/ZqAssetsCollectionViewController.h"
#include "ui_framework/photo_picker/ZqSelectedAssetsManager.h"

#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "platform/Sandbox.h"

#include "OffscreenByDefault.h"
#include "RatioMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

#include <unistd.h>

namespace {

constexpr int kBrowserPhotos = 100;
constexpr QSize kTwelveMegapixels(4000, 3000);
constexpr int kAlbumPhotos = 3000;
constexpr QSize kAlbumPhotoSize(1600, 1200);

void writePhoto(const QString& path, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(29, 78, 137));
    gradient.setColorAt(1, QColor(247, 181, 56));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    image.save(path, "JPEG", 85);
}

// `count` files named 0000.jpg... in `folder`: one photo and hard links to it, so the folder
// costs one photo of disk while every file is read as its own.
QStringList makePhotos(const QString& folder, int count, QSize size)
{
    QDir().mkpath(folder);
    const QString first = folder + QStringLiteral("/0000.jpg");
    writePhoto(first, size);
    QStringList files{first};
    for (int i = 1; i < count; ++i) {
        const QString path = folder + QStringLiteral("/%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        if (::link(first.toLocal8Bit().constData(), path.toLocal8Bit().constData()) != 0)
            QFile::copy(first, path);
        files << path;
    }
    return files;
}

struct Library {
    QTemporaryDir root;
    QStringList browserFiles;
    QStringList albumFiles;
};
Library* g_library = nullptr; // made and dropped by main()

template<typename Condition>
void spinUntil(Condition condition)
{
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

void BM_BrowserPaging(benchmark::State& state)
{
    UIWindow window;
    window.makeKeyAndVisible();
    int peakDecoded = 0;
    for (auto _ : state) {
        QList<PhotoRecordPtr> photos;
        for (const QString& file : std::as_const(g_library->browserFiles))
            photos << PhotoRecord::photoWithFilePath(file);
        auto* browser = MultiPhotoViewController::initWithImage(photos, {}, 4, {});
        browser->setPhotoIndex(0);
        auto* navigation = new UINavigationController(browser);
        window.setRootViewController(navigation);
        UIScrollView* pager = browser->pagingScrollView();
        for (int page = 0; page < kBrowserPhotos; ++page) {
            pager->setContentOffset(QPointF(pager->bounds().width() * page, 0));
            spinUntil([&] {
                for (ZoomView* shown : browser->visiblePages())
                    if (shown->index() == page && !shown->imageView()->image().isNull())
                        return true;
                return false;
            });
            int decoded = 0;
            for (const PhotoRecordPtr& photo : std::as_const(photos))
                decoded += photo->underlyingImage().isNull() ? 0 : 1;
            peakDecoded = std::max(peakDecoded, decoded);
        }
        window.setRootViewController(nullptr);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kBrowserPhotos);
    state.counters["peak_decoded"] = peakDecoded;
    state.counters["ms_per_page"] = benchmark::Counter(double(state.iterations() * kBrowserPhotos) / 1000.0,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BrowserPaging)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_BareReaderPaging(benchmark::State& state)
{
    for (auto _ : state) {
        for (const QString& file : std::as_const(g_library->browserFiles)) {
            QImageReader reader(file);
            reader.setAutoTransform(true);
            const QImage image = reader.read();
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    state.SetItemsProcessed(state.iterations() * kBrowserPhotos);
    state.counters["peak_decoded"] = 1;
}
BENCHMARK(BM_BareReaderPaging)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_PickerFirstGrid(benchmark::State& state)
{
    UIWindow window;
    window.makeKeyAndVisible();
    ZqAssetsLibrary::setLibraryFolder(g_library->root.path() + QStringLiteral("/library"));
    for (auto _ : state) {
        auto* root = new UIViewController;
        auto* navigation = new UINavigationController(root);
        window.setRootViewController(navigation);
        auto* picker = new ImagePickerController;
        navigation->pushViewController(picker, false);
        spinUntil([&] {
            picker->collectionView()->layoutIfNeeded();
            const QList<UICollectionViewCell*> cells = picker->collectionView()->visibleCells();
            int shown = 0;
            for (UICollectionViewCell* cell : cells)
                if (auto* photo = dynamic_cast<ImagePickerCell*>(cell); photo && !photo->imageView()->image().isNull())
                    ++shown;
            return shown > 0 && shown + 1 == cells.size();
        });
        state.PauseTiming();
        window.setRootViewController(nullptr);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PickerFirstGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The grid opens scrolled to the album's newest photos; the first frame is every visible cell
// with its thumbnail.
void BM_AssetsGridFirstFrame(benchmark::State& state)
{
    UIWindow window;
    window.makeKeyAndVisible();
    const QString roll = g_library->root.path() + QStringLiteral("/library/Camera Roll");
    for (auto _ : state) {
        auto* root = new UIViewController;
        auto* navigation = new UINavigationController(root);
        window.setRootViewController(navigation);
        auto* grid = new ZqAssetsCollectionViewController(ZqAssetsCollectionViewLayout::layoutWithAutoSelectRows(true, true, true));
        grid->setAssetsGroup(ZqAssetsGroup{QStringLiteral("相机胶卷"), roll, ZqAssetsGroup::kSavedPhotos, 1});
        navigation->pushViewController(grid, false);
        spinUntil([&] {
            grid->collectionView()->layoutIfNeeded();
            const QList<UICollectionViewCell*> cells = grid->collectionView()->visibleCells();
            for (UICollectionViewCell* cell : cells)
                if (auto* photo = dynamic_cast<ZqAssetsCollectionViewCell*>(cell); !photo || photo->imageView()->image().isNull())
                    return false;
            return !cells.isEmpty();
        });
        state.PauseTiming();
        window.setRootViewController(nullptr);
        QCoreApplication::processEvents();
        ZqSelectedAssetsManager::destroyInstance();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AssetsGridFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_FullDecodeAlbum(benchmark::State& state)
{
    for (auto _ : state) {
        for (const QString& file : std::as_const(g_library->albumFiles)) {
            const QImage image = QImageReader(file).read();
            benchmark::DoNotOptimize(image.constBits());
        }
    }
}
BENCHMARK(BM_FullDecodeAlbum)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    Library library;
    // The library folder setting goes to a throwaway sandbox, not the user's.
    if (!platform::Sandbox::setDataRoot(library.root.path() + QStringLiteral("/sandbox"))) {
        std::fprintf(stderr, "no sandbox in %s\n", qPrintable(library.root.path()));
        return 1;
    }
    library.browserFiles = makePhotos(library.root.path() + QStringLiteral("/browser"), kBrowserPhotos, kTwelveMegapixels);
    library.albumFiles = makePhotos(library.root.path() + QStringLiteral("/library/Camera Roll"), kAlbumPhotos, kAlbumPhotoSize);
    g_library = &library;
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"paging 100 photos of 12 MP, time per page vs a bare QImageReader decode", "BM_BrowserPaging/iterations:1/real_time",
          "BM_BareReaderPaging/iterations:1/real_time"},
         {"3,000-photo album, picker's first grid vs decoding every photo at full size", "BM_PickerFirstGrid/iterations:3/real_time",
          "BM_FullDecodeAlbum/iterations:1/real_time"},
         {"3,000-photo album, multiple-photo picker's grid to its first frame vs decoding every photo at full size",
          "BM_AssetsGridFirstFrame/iterations:3/real_time", "BM_FullDecodeAlbum/iterations:1/real_time"}});
    g_library = nullptr;
    return status;
}
