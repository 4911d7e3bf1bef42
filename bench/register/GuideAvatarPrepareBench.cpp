// The guide's avatar preparation for a 4000 x 3000 photo: scaled to 1920 on its longer side,
// the cut redrawn at 640 x 640, both encoded as JPEG (1.0 and 0.75) and the square's MD5, through
// the manager (with the network reported unreachable, so nothing is sent and only its toast is
// added), against the same steps as bare QImage and QCryptographicHash calls. Aim: under 250 ms.
#include "register/guide/userImgManager/GuidingSettingImgManager.h"

#include "ui_framework/photo/YbQXVwImageCropViewController.h"

#include "testsupport/FakeReachability.h"

#include "platform/Services.h"

#include "WidgetsRatioMain.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

const QImage& photo()
{
    static const QImage shared = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 4000, 3000);
        gradient.setColorAt(0, Qt::darkGreen);
        gradient.setColorAt(1, Qt::yellow);
        painter.fillRect(image.rect(), gradient);
        return image;
    }();
    return shared;
}

QByteArray jpeg(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", quality);
    return bytes;
}

void BM_GuideAvatarThroughTheManager(benchmark::State& state)
{
    platform::Services::setReachability(std::make_shared<testsupport::FakeReachability>(platform::NetworkStatus::NotReachable));
    GuidingSettingImgManager manager;
    for (auto _ : state) {
        const UIImage scaled = GuidingSettingImgManager::cutImage(UIImage(photo()));
        // What the crop screen hands over for a 320-point window: a square of the source's pixels.
        const UIImage cut(scaled.image().copy(0, 0, 1440, 1440));
        manager.upLoadImageData({{kUIImagePickerControllerOriginalImage, QVariant::fromValue(scaled)},
                                 {kUIImagePickerControllerEditedImage, QVariant::fromValue(cut)}},
                                0);
        benchmark::DoNotOptimize(manager.totalDataLength());
    }
}
BENCHMARK(BM_GuideAvatarThroughTheManager)->Unit(benchmark::kMillisecond);

void BM_GuideAvatarBareQImage(benchmark::State& state)
{
    for (auto _ : state) {
        const QImage scaled = photo().scaled(1920, 1440, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage square = scaled.copy(0, 0, 1440, 1440).scaled(640, 640, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QByteArray squareData = jpeg(square, 100);
        const QByteArray photoData = jpeg(scaled, 75);
        benchmark::DoNotOptimize(QCryptographicHash::hash(squareData, QCryptographicHash::Md5));
        benchmark::DoNotOptimize(photoData.size());
    }
}
BENCHMARK(BM_GuideAvatarBareQImage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv, {{"guide avatar preparation", "BM_GuideAvatarThroughTheManager", "BM_GuideAvatarBareQImage"}},
        [] { platform::Services::reset(); });
}
