// The birthday wall of 500 users: its reload (each card made or reused, filled by its record,
// drawn to its height and placed into the shortest column, those past the buffer queued for
// reuse), and a scripted fling down the shown wall, one offset step per frame followed by one
// turn of the event loop (the picture loads answered, the loader's tick, the fades, and the
// window's repaint), against the same rectangles set on 500 plain widgets (a background, a
// portrait, the name, the department, the count and the wish button) in a QScrollArea, made once
// and then scrolled the same way. A first layout must stay under 50 ms, a frame under 16.7 ms.
//
// The records carry no portrait address: every card's load fails at once and it keeps its
// portrait's backing, so no picture is decoded on either side.
#include "secondary/birthday_wishes/view/BirthdayWishesWall.h"

#include "shell/core/InterfaceFactory.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "EventLoopWait.h"
#include "PlainCardWall.h"
#include "WidgetsRatioMain.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kUsers = 500;
constexpr qint64 kOwnUid = 700000; // the first card is the user's own
constexpr int kStep = 97;          // points per frame: a fling
const QSize kScreen(320, 568);

const QList<BirthUserModelPtr>& birthUsers()
{
    static const QList<BirthUserModelPtr> shared = [] {
        QList<BirthUserModelPtr> users;
        for (int i = 0; i < kUsers; ++i) {
            auto user = std::make_shared<BirthUserModel>();
            user->qwUid = kOwnUid + i;
            user->strUserName = u"同学%1"_s.arg(i);
            // Every fourth without a department and every third wished: cards of three heights.
            user->strDeptName = i % 4 == 3 ? QString() : u"计算机学院"_s;
            user->qwBlessCount = i % 7;
            user->swIsBlessed = i % 3 == 0 ? 1 : 0;
            users << std::move(user);
        }
        return users;
    }();
    return shared;
}

// Counts the picture loads the wall starts and those answered, so a benchmark waits for the
// answers a layout asked for before it goes on.
struct LoadCount {
    int started = 0;
    int answered = 0;
    bool settled() const { return started > 0 && answered == started; }
};
LoadCount loads;

class CountedCard final : public BirthdayWishesWallCell {
public:
    using BirthdayWishesWallCell::BirthdayWishesWallCell;
    void startLoadImageOfPhotoWallCellWithCompletion(LoadCompletion completion) override
    {
        ++loads.started;
        BirthdayWishesWallCell::startLoadImageOfPhotoWallCellWithCompletion(
            [completion = std::move(completion)](YbQXViewPhotoWallCell* cell, const std::optional<platform::Error>& error) {
                ++loads.answered;
                completion(cell, error);
            });
    }
};

class CountedWall final : public BirthdayWishesWall {
public:
    using BirthdayWishesWall::BirthdayWishesWall;
    YbQXViewPhotoWallCell* createWallCellForIndex(YbQXViewPhotoWallBase* /*wall*/, qsizetype /*index*/) override
    {
        auto* card = new CountedCard(imgPortraitBack(), imgDefaultAvatar());
        card->setDelegate(this);
        return card;
    }
};

void prepare()
{
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    static const bool registered = [] {
        UserInterface::registerInterface(InterfaceFactory::factory());
        CurUserInfo::instance().setQwUid(kOwnUid);
        return true;
    }();
    (void)registered;
}

// A new wall; the loads of walls gone count no longer (their answers find no card).
std::unique_ptr<CountedWall> makeWall()
{
    loads = {};
    auto wall = std::make_unique<CountedWall>(QRectF(QPointF(0, 0), QSizeF(kScreen)));
    wall->show();
    return wall;
}

// Until the loads the cards on the wall asked for have been answered.
void settleLoads()
{
    sleepInEventLoopUntil([] { return loads.settled(); });
}

void BM_BirthdayWallReload(benchmark::State& state)
{
    prepare();
    benchsupport::firstLayoutPerIteration(
        state,
        [] {
            std::unique_ptr<CountedWall> wall = makeWall();
            wall->setDataArray(birthUsers());
            return wall;
        },
        settleLoads);
}
BENCHMARK(BM_BirthdayWallReload)->Unit(benchmark::kMillisecond);

void BM_BirthdayWallFling(benchmark::State& state)
{
    prepare();
    std::unique_ptr<CountedWall> wall = makeWall();
    wall->setDataArray(birthUsers());
    settleLoads();
    benchsupport::flingPerFrame(
        state, *wall, kScreen, wall->maximumContentOffset().y(), kStep,
        [&wall](qreal offset) { wall->setContentOffset(QPointF(0, offset)); }, benchsupport::FramePaint::EventLoop);
}
BENCHMARK(BM_BirthdayWallFling);

const benchsupport::CardRects& cardRects()
{
    static const benchsupport::CardRects shared = [] {
        prepare();
        benchsupport::CardRects rects;
        std::unique_ptr<CountedWall> wall = makeWall();
        wall->setDataArray(birthUsers());
        settleLoads();
        for (qsizetype i = 0; i < wall->photoCount(); ++i)
            rects.cards << wall->frameOfPhotoAtIndex(i);
        rects.contentHeight = wall->contentSize().height();
        return rects;
    }();
    return shared;
}

struct PlainPictures {
    QPixmap background;
    QPixmap portraitBack;
};

PlainPictures plainPictures()
{
    prepare();
    const auto pixmapOf = [](const QString& name) {
        QPixmap pixmap = QPixmap::fromImage(UIImage::imageNamed(name).image());
        pixmap.setDevicePixelRatio(2);
        return pixmap;
    };
    return {pixmapOf(u"birthUserBg.png"_s), pixmapOf(u"ptotowall_grid_default.png"_s)};
}

QLabel* plainLabel(const QString& text, int pointSize, const QRect& frame, QWidget* card)
{
    auto* label = new QLabel(text, card);
    label->setFont(UIFont::systemFontOfSize(pointSize));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(frame);
    return label;
}

// The same cards as plain widgets: the background, the portrait's backing, the name, the
// department, the count and the wish button, every card made and placed.
std::unique_ptr<QScrollArea> makePlainWall(const PlainPictures& pictures)
{
    return benchsupport::makePlainCardWall(kScreen, cardRects(), [&pictures](QWidget* card, qsizetype index) {
        const BirthUserModel& user = *birthUsers()[index];
        const int height = card->height();
        auto* background = new QLabel(card);
        background->setScaledContents(true);
        background->setPixmap(pictures.background);
        background->setGeometry(0, 0, card->width(), height);
        auto* portrait = new QLabel(card);
        portrait->setScaledContents(true);
        portrait->setPixmap(pictures.portraitBack);
        portrait->setGeometry(7, 7, 90, 90);
        plainLabel(user.strUserName, 16, QRect(7, 101, 90, 16), card);
        plainLabel(user.strDeptName, 12, QRect(5, 121, 94, 12), card);
        plainLabel(QString::number(user.qwBlessCount), 10, QRect(15, 10, 28, 18), card);
        auto* wish = new QPushButton(u"送祝福"_s, card);
        wish->setGeometry(7, height - 47, 90, 40);
    });
}

void BM_PlainWidgetsFirstLayout(benchmark::State& state)
{
    const PlainPictures pictures = plainPictures();
    cardRects();
    benchsupport::firstLayoutPerIteration(state, [&pictures] { return makePlainWall(pictures); });
}
BENCHMARK(BM_PlainWidgetsFirstLayout)->Unit(benchmark::kMillisecond);

void BM_PlainWidgetsFling(benchmark::State& state)
{
    std::unique_ptr<QScrollArea> area = makePlainWall(plainPictures());
    benchsupport::flingPlainCardWall(state, *area, kScreen, kStep, benchsupport::FramePaint::EventLoop);
}
BENCHMARK(BM_PlainWidgetsFling);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"the first layout of 500 birthday cards: the birthday wall vs plain widgets in a scroll area",
          "BM_BirthdayWallReload", "BM_PlainWidgetsFirstLayout"},
         {"a fling down 500 birthday cards per frame: the birthday wall vs plain widgets in a scroll area",
          "BM_BirthdayWallFling", "BM_PlainWidgetsFling"}});
}
