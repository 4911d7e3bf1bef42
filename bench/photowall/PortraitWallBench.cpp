// The portrait wall of 500 people: its first layout (each card made or reused, filled, drawn to
// its height and placed into the shortest column, those past the buffer queued for reuse), and
// a scripted fling down the wall, one offset step per frame with the screen painted, against the
// same rectangles set on 500 plain widgets (a picture and a name label each) in a QScrollArea,
// laid out once and then scrolled the same way. A first layout must stay under 50 ms, a frame
// under 16.7 ms.
#include "photowall/core/YbQXPeoplePortrait.h"
#include "photowall/wall/YbQXViewPortraitWall.h"
#include "photowall/wall/YbQXViewPortraitWallCell.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"

#include "PlainCardWall.h"
#include "WidgetsRatioMain.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollArea>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kPeople = 500;
constexpr int kStep = 97; // points per frame: a fling
const QSize kScreen(320, 568);

const QList<std::any>& portraits()
{
    static const QList<std::any> shared = [] {
        QList<std::any> photos;
        for (int i = 0; i < kPeople; ++i) {
            auto portrait = std::make_shared<YbQXPeoplePortrait>();
            portrait->_id = 700000 + std::uint64_t(i);
            portrait->name = QStringLiteral("同学%1").arg(i);
            // Every third person shows a square avatar, the others a portrait: columns of
            // unequal heights. No address: the cards keep their pictures at hand.
            portrait->bIsAvatar = i % 3 == 0;
            photos << YbQXPeoplePortraitPtr(std::move(portrait));
        }
        return photos;
    }();
    return shared;
}

std::unique_ptr<YbQXViewPortraitWall> makeWall()
{
    auto wall = std::make_unique<YbQXViewPortraitWall>(QRectF(QPointF(0, 0), QSizeF(kScreen)));
    wall->show();
    return wall;
}

void BM_PortraitWallFirstLayout(benchmark::State& state)
{
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    benchsupport::firstLayoutPerIteration(state, [] {
        std::unique_ptr<YbQXViewPortraitWall> wall = makeWall();
        wall->reloadPhotosWithArrayPhotoInfo(portraits());
        return wall;
    });
}
BENCHMARK(BM_PortraitWallFirstLayout)->Unit(benchmark::kMillisecond);

void BM_PortraitWallFling(benchmark::State& state)
{
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    std::unique_ptr<YbQXViewPortraitWall> wall = makeWall();
    wall->reloadPhotosWithArrayPhotoInfo(portraits());
    benchsupport::flingPerFrame(state, *wall, kScreen, wall->maximumContentOffset().y(), kStep,
                                [&wall](qreal offset) { wall->setContentOffset(QPointF(0, offset)); });
}
BENCHMARK(BM_PortraitWallFling);

const benchsupport::CardRects& cardRects()
{
    static const benchsupport::CardRects shared = [] {
        benchsupport::CardRects rects;
        std::unique_ptr<YbQXViewPortraitWall> wall = makeWall();
        wall->reloadPhotosWithArrayPhotoInfo(portraits());
        for (qsizetype i = 0; i < wall->photoCount(); ++i)
            rects.cards << wall->frameOfPhotoAtIndex(i);
        rects.contentHeight = wall->contentSize().height();
        return rects;
    }();
    return shared;
}

// The same cards as plain widgets: a picture over a name, every one of them made and placed.
std::unique_ptr<QScrollArea> makePlainWall(const QPixmap& placeholder)
{
    const QFont font = UIFont::systemFontOfSize(12);
    return benchsupport::makePlainCardWall(kScreen, cardRects(), [&placeholder, &font](QWidget* card, qsizetype index) {
        const qreal pictureHeight = card->height() - YbQXViewPortraitWallCell::kNameHeight;
        auto* picture = new QLabel(card);
        picture->setScaledContents(true);
        picture->setPixmap(placeholder);
        picture->setGeometry(0, 0, card->width(), int(pictureHeight));
        auto* name = new QLabel(std::any_cast<YbQXPeoplePortraitPtr>(portraits()[index])->name, card);
        name->setFont(font);
        name->setAlignment(Qt::AlignCenter);
        name->setGeometry(2, int(pictureHeight), card->width() - 4, int(YbQXViewPortraitWallCell::kNameHeight));
    });
}

QPixmap placeholderPixmap()
{
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    QPixmap pixmap = QPixmap::fromImage(UIImage::imageNamed(YbQXViewPortraitWall::kPortraitBackImage).image());
    pixmap.setDevicePixelRatio(2);
    return pixmap;
}

void BM_PlainWidgetsFirstLayout(benchmark::State& state)
{
    const QPixmap placeholder = placeholderPixmap();
    cardRects();
    benchsupport::firstLayoutPerIteration(state, [&placeholder] { return makePlainWall(placeholder); });
}
BENCHMARK(BM_PlainWidgetsFirstLayout)->Unit(benchmark::kMillisecond);

void BM_PlainWidgetsFling(benchmark::State& state)
{
    std::unique_ptr<QScrollArea> area = makePlainWall(placeholderPixmap());
    benchsupport::flingPlainCardWall(state, *area, kScreen, kStep);
}
BENCHMARK(BM_PlainWidgetsFling);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"the first layout of 500 portrait cards: the portrait wall vs plain widgets in a scroll area",
          "BM_PortraitWallFirstLayout", "BM_PlainWidgetsFirstLayout"},
         {"a fling down 500 portrait cards per frame: the portrait wall vs plain widgets in a scroll area",
          "BM_PortraitWallFling", "BM_PlainWidgetsFling"}});
}
