// What the in-app browser's engine costs in memory, and what closing it gives back: the resident
// memory of this process and of the engine's helper processes (its children) idle before any
// page, with one web view showing a small page, and after that last web view is gone; twice, the
// second page made once the first is closed. The web view is the browser's own (ZqWebView), in a
// window of the program's size, and loads the engine on first use as the program does.
#include "shell/browser/ZqWebEngineStartup.h"
#include "shell/browser/ZqWebView.h"

#include "uikit/UIWindow.h"

#include "OffscreenByDefault.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// A field of a process's /proc file given in kB ("VmRSS:", "Pss:"), in MB; 0 once it is gone.
double megabytesOf(qint64 pid, const char* file, const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1StringView(file)));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

qint64 parentOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // "pid (name) state ppid ...": the name may hold blanks, so the fields start after its ')'.
    return line.mid(line.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
}

// This process's descendants: the engine's zygote, renderer and GPU processes.
QList<qint64> descendants()
{
    QList<qint64> found{QCoreApplication::applicationPid()};
    bool grew = true;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    while (grew) {
        grew = false;
        for (const QString& entry : entries) {
            bool isPid = false;
            const qint64 pid = entry.toLongLong(&isPid);
            if (isPid && !found.contains(pid) && found.contains(parentOf(pid))) {
                found.append(pid);
                grew = true;
            }
        }
    }
    found.removeFirst();
    return found;
}

// The resident memory (VmRSS, as bench_app reads it) of this process and of its helpers, and
// the helpers' proportional share (Pss): their resident memory counts the pages they share with
// one another once for each of them.
struct Reading {
    double program = 0;
    double helpers = 0;
    double helpersProportional = 0;
    qsizetype helperCount = 0;
};

// Runs the event loop for `seconds`, then reads the memory.
Reading idleThenRead(int seconds)
{
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    Reading reading;
    reading.program = megabytesOf(QCoreApplication::applicationPid(), "status", "VmRSS:");
    const QList<qint64> helpers = descendants();
    reading.helperCount = helpers.size();
    for (const qint64 pid : helpers) {
        reading.helpers += megabytesOf(pid, "status", "VmRSS:");
        reading.helpersProportional += megabytesOf(pid, "smaps_rollup", "Pss:");
    }
    return reading;
}

void print(const char* when, const Reading& reading, const Reading& before)
{
    std::printf("%s: this process %.1f MB (%+.1f MB), %lld helper processes %.1f MB resident, %.1f MB proportional\n",
                when, reading.program, reading.program - before.program, static_cast<long long>(reading.helperCount), reading.helpers,
                reading.helpersProportional);
    std::fflush(stdout);
}

class LoadWatcher final : public ZqWebViewDelegate {
public:
    bool shouldStartLoadWithRequest(ZqWebView*, const ZqWebRequest&, ZqWebViewNavigationType) override { return true; }
    void webViewDidStartLoad(ZqWebView*) override {}
    void webViewDidFinishLoad(ZqWebView*) override { finished(true); }
    void didFailLoadWithError(ZqWebView*, const platform::Error*) override { finished(false); }
    std::function<void(bool)> finished;
};

// Shows one page in a web view of the window; false when it did not load within 60 s.
bool showPage(UIWindow& window, std::unique_ptr<ZqWebView>& view, LoadWatcher& watcher)
{
    view = std::make_unique<ZqWebView>(QRectF(0, 0, 320, 568));
    view->setDelegate(&watcher);
    window.addSubview(view.get());
    QEventLoop loop;
    bool loaded = false;
    watcher.finished = [&](bool ok) {
        loaded = ok;
        loop.quit();
    };
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    view->loadHTMLString(QStringLiteral("<html><body><h1>校园新闻</h1><p>今天下午三点在图书馆二楼讨论课程设计。</p></body></html>"),
                         QUrl(QStringLiteral("https://example.invalid/")));
    loop.exec();
    watcher.finished = nullptr;
    return loaded;
}

} // namespace

int main(int argc, char** argv)
{
    zqPrepareWebEngine();
    benchsupport::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    UIWindow window(QRectF(0, 0, 320, 568));
    window.makeKeyAndVisible();

    const Reading before = idleThenRead(2);
    print("before any page", before, before);
    LoadWatcher watcher;
    std::unique_ptr<ZqWebView> view;
    for (int round = 1; round <= 2; ++round) {
        if (!showPage(window, view, watcher)) {
            std::fprintf(stderr, "round %d: the page did not load\n", round);
            return 1;
        }
        const QByteArray shown = QByteArrayLiteral("round ") + QByteArray::number(round) + " with a page shown";
        print(shown.constData(), idleThenRead(5), before);
        view->setDelegate(nullptr);
        view.reset();
        const QByteArray closed = QByteArrayLiteral("round ") + QByteArray::number(round) + " after the last web view closed";
        print(closed.constData(), idleThenRead(5), before);
    }
    return 0;
}
