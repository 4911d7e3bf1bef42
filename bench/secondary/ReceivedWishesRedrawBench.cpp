// The received-wishes screen's redraw with 2,000 names loaded in 20 pages of 100 (from a loopback
// server, through the birthday request manager, the whole list shown): one redraw rebuilds the
// joined text, measures it with the font's metrics, sets the label and paints the name box,
// against one bare QTextLayout of the same joined text laid out in the same width, its lines in
// view drawn into an image of the box's size.
#include "secondary/birthday_wishes/controller/ReceivedWishesViewController.h"
#include "secondary/birthday_wishes/net/BirthdayWishesRequestManager.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "loopback_http/LoopbackHttpServer.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIWindow.h"

#include "EventLoopWait.h"
#include "WidgetsRatioMain.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kPages = 20;
constexpr int kPageSize = 100;
constexpr int kNames = kPages * kPageSize;
constexpr qreal kTextWidth = 300;

// Two- and three-character names, as the campus's are.
QString nameOf(int index)
{
    static const QString family = QStringLiteral("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗");
    static const QString given = QStringLiteral("伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华");
    QString name = family.at(index % family.size());
    name += given.at((index / family.size()) % given.size());
    if (index % 3 != 0)
        name += given.at((index * 7) % given.size());
    return name;
}

// A page of the wishes received: 100 names, 20 pages in all.
loopback_http::HttpResponse pageOf(const loopback_http::HttpRequest& request)
{
    const int page = request.query().queryItemValue(QStringLiteral("page")).toInt();
    QJsonArray users;
    for (int i = (page - 1) * kPageSize; page >= 1 && i < page * kPageSize && i < kNames; ++i)
        users.append(QJsonObject{{QStringLiteral("uid"), 300000 + i},
                                 {QStringLiteral("username"), nameOf(i)},
                                 {QStringLiteral("workid"), 2021000 + i},
                                 {QStringLiteral("addtime"), 1773100800 - i}});
    return loopback_http::HttpResponse::json(QJsonObject{{QStringLiteral("code"), 200},
                                                         {QStringLiteral("msg"), QString()},
                                                         {QStringLiteral("total"), kNames},
                                                         {QStringLiteral("bless_users"), users},
                                                         {QStringLiteral("updatetime"), 1773100800}});
}

// The bundled configuration with the birthday service ("oa") on the loopback server.
bool configureTheService(const QDir& folder, const QUrl& base)
{
    QFile bundled(QStringLiteral(TOVANE_RESOURCES_DIR "/SysConfig.plist"));
    if (!bundled.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(bundled.readAll());
    text.replace(QRegularExpression(QStringLiteral("(<key>oa</key>\\s*<string>)[^<]*(</string>)")),
                 QStringLiteral("\\1") + base.toString() + QStringLiteral("\\2"));
    QFile configuration(folder.filePath(ZqBaseFileConfigManager::kFileName));
    if (!configuration.open(QIODevice::WriteOnly) || configuration.write(text.toUtf8()) < 0)
        return false;
    configuration.close();
    ZqBaseFileConfigManager::useConfigurationFile(configuration.fileName());
    return true;
}

struct Stage {
    QTemporaryDir folder;
    std::unique_ptr<loopback_http::LoopbackHttpServer> server;
    std::unique_ptr<UIWindow> window;
    ReceivedWishesViewController* screen = nullptr; // owned by the window
};

Stage& stage()
{
    static Stage shared;
    return shared;
}

bool pageDone(ReceivedWishesViewController* screen)
{
    return !screen->loading() && pendingDispatchCount() == 0;
}

// The screen with every page loaded and the whole list shown.
ReceivedWishesViewController* loadedScreen()
{
    Stage& s = stage();
    if (s.screen)
        return s.screen;
    s.server = std::make_unique<loopback_http::LoopbackHttpServer>(loopback_http::LoopbackHttpServer::Options{});
    s.server->route("POST", QStringLiteral("/ajax/birthday/myblesslist"), pageOf);
    if (!s.server->listen() || !configureTheService(QDir(s.folder.path()), s.server->baseUrl()))
        return nullptr;
    s.window = std::make_unique<UIWindow>();
    s.window->makeKeyAndVisible();
    auto* screen = ZqBaseViewController::create<ReceivedWishesViewController>();
    s.window->setRootViewController(screen);
    sleepInEventLoopUntil([screen] { return pageDone(screen); });
    if (!screen->lookMoreButton())
        return nullptr;
    screen->moreClick(screen->lookMoreButton());
    while (screen->hasMoreData() && screen->mDataArray().size() < kNames) {
        const qsizetype before = screen->mDataArray().size();
        UIScrollView* box = screen->mScrollViewContent();
        box->setContentOffset(QPointF(0, box->contentSize().height() - box->bounds().height() + 1));
        sleepInEventLoopUntil([screen] { return pageDone(screen); });
        if (screen->mDataArray().size() == before)
            return nullptr; // a page failed
    }
    s.screen = screen->mDataArray().size() == kNames ? screen : nullptr;
    return s.screen;
}

QString joinedNames()
{
    QStringList names;
    for (int i = 0; i < kNames; ++i)
        names << nameOf(i);
    return names.join(QStringLiteral("、"));
}

void BM_ReceivedWishesRedraw(benchmark::State& state)
{
    ReceivedWishesViewController* screen = loadedScreen();
    if (!screen) {
        state.SkipWithError("the 20 pages could not be loaded from the loopback server");
        return;
    }
    UIScrollView* box = screen->mScrollViewContent();
    QImage image(box->bounds().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        screen->addMoreData();
        image.fill(Qt::white);
        box->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["label_height"] = screen->mLabUserList()->frame().height();
}
BENCHMARK(BM_ReceivedWishesRedraw)->Unit(benchmark::kMillisecond);

void BM_BareTextLayout(benchmark::State& state)
{
    const QString text = joinedNames();
    const QFont font = UIFont::systemFontOfSize(15);
    QImage image(320, 190, QImage::Format_ARGB32_Premultiplied);
    qreal height = 0;
    for (auto _ : state) {
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(kTextWidth);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        image.fill(Qt::white);
        QPainter painter(&image);
        layout.draw(&painter, QPointF(10, 5), {}, QRectF(image.rect())); // the lines in view, as the box paints
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["text_height"] = height;
}
BENCHMARK(BM_BareTextLayout)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"a redraw of received wishes with 2,000 names in 20 pages (aim under 30 ms) vs one bare QTextLayout of "
          "the joined text",
          "BM_ReceivedWishesRedraw", "BM_BareTextLayout"}},
        [] {
            Stage& s = stage();
            s.window.reset();
            settleCountedDispatch();
            s.server.reset();
        });
}
