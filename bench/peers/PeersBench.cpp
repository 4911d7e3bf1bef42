// The program against the clients a user could run instead, all started the same way on one X
// display: the Debian packages `telegram-desktop` and `quaternion` (each skipped with a line when
// it is not installed), beside the program and a bare Qt Widgets window of its size. Each is
// started on a fresh home folder (HOME and the XDG folders) and timed from starting the process
// to the first window of that process the X server maps; its resident memory is read five
// seconds later. The program is measured twice: a new user's start (the login screen), and a
// remembered account's start against the stand-in backend that opens every main tab once, whose
// memory is read five seconds after the last tab has painted. Three rounds, interleaved; it
// prints the medians and each ratio.
//
// It uses the display in DISPLAY, else starts an Xvfb of its own. Run it pinned (`taskset -c
// 0,1`), which the children inherit.
#include "ChildProcesses.h"
#include "MappedWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>

using namespace child_processes;

namespace {

constexpr int kRounds = 3;
constexpr int kIdleMs = 5000;

struct Contender {
    QString name;
    QString program;
    QStringList arguments;
    // When set, the memory is read this long after the line rather than after the first window.
    QByteArray settledLine;
};

struct Sample {
    double firstWindowMs = 0;
    double residentMb = 0;
};

// A home folder of its own, with the XDG folders inside it.
QProcessEnvironment freshHome(const QProcessEnvironment& base, const QString& home)
{
    QProcessEnvironment environment = base;
    environment.insert(QStringLiteral("HOME"), home);
    const std::pair<const char*, const char*> folders[] = {{"XDG_CONFIG_HOME", ".config"},
                                                           {"XDG_DATA_HOME", ".local/share"},
                                                           {"XDG_CACHE_HOME", ".cache"},
                                                           {"XDG_STATE_HOME", ".local/state"},
                                                           {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& [variable, folder] : folders) {
        const QString path = QDir(home).filePath(QString::fromLatin1(folder));
        QDir().mkpath(path);
        environment.insert(QString::fromLatin1(variable), path);
    }
    // The runtime folder must be the user's alone, or the toolkits refuse it.
    QFile::setPermissions(environment.value(QStringLiteral("XDG_RUNTIME_DIR")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return environment;
}

std::optional<Sample> runOnce(const Contender& contender, const QProcessEnvironment& environment, MappedWindows& windows)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setProcessEnvironment(environment);
    windows.forget();
    QElapsedTimer clock;
    clock.start();
    process.start(contender.program, contender.arguments);
    if (!process.waitForStarted(kPatienceMs))
        return std::nullopt;
    std::optional<Sample> sample;
    const std::optional<qint64> mappedNs = windows.waitForWindowOf(process.processId(), clock, kPatienceMs);
    if (mappedNs && (contender.settledLine.isEmpty() || waitForLine(process, clock, contender.settledLine))) {
        idle(process, kIdleMs);
        const std::optional<double> resident = residentMb(process.processId());
        if (resident && process.state() == QProcess::Running)
            sample = Sample{static_cast<double>(*mappedNs) / 1e6, *resident};
    }
    stop(process);
    return sample;
}

// The X display the children use: DISPLAY, else an Xvfb started here and stopped at the end.
class Display {
public:
    Display()
    {
        m_name = qEnvironmentVariable("DISPLAY");
        if (!m_name.isEmpty())
            return;
        // Xvfb picks a free display and writes its number to standard output.
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                                QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                                QStringLiteral("tcp")});
        QElapsedTimer clock;
        clock.start();
        while (m_server.waitForStarted(kPatienceMs) && !m_server.canReadLine() && clock.elapsed() < kPatienceMs
               && m_server.state() == QProcess::Running)
            m_server.waitForReadyRead(1000);
        if (m_server.canReadLine())
            m_name = QStringLiteral(":") + QString::fromLatin1(m_server.readLine().trimmed());
    }
    ~Display() { stop(m_server); }

    const QString& name() const { return m_name; }

private:
    QProcess m_server;
    QString m_name;
};

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().trimmed()) : QStringLiteral("unknown");
}

struct Series {
    std::vector<double> firstWindow;
    std::vector<double> memory;
};

void printRatio(const char* what, const char* unit, const QString& ours, double oursValue, const QString& theirs,
                double theirsValue)
{
    std::printf("ratio %s, %s / %s: %.2f (%.1f %s / %.1f %s)\n", what, qPrintable(ours), qPrintable(theirs),
                oursValue / theirsValue, oursValue, unit, theirsValue, unit);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Display display;
    if (display.name().isEmpty()) {
        std::fprintf(stderr, "no X display: DISPLAY is unset and Xvfb did not start\n");
        return 1;
    }
    MappedWindows windows(display.name().toLocal8Bit());
    if (!windows.isConnected()) {
        std::fprintf(stderr, "cannot watch the windows of display %s\n", qPrintable(display.name()));
        return 1;
    }
    // The account's preparation, started with this process's own environment, shows its login
    // screen on the same display.
    qputenv("DISPLAY", display.name().toLocal8Bit());
    QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
    childEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // No child reaches a session bus or a keyring another one has touched.
    childEnvironment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));

    QTemporaryDir workDir;
    StandInBackend backend(workDir.filePath(QStringLiteral("backend")));
    const QString rememberedDir = workDir.filePath(QStringLiteral("remembered"));
    if (!backend.isListening() || !rememberAccount(rememberedDir, backend.configFile())) {
        std::fprintf(stderr, "the stand-in backend did not start or the account was not remembered\n");
        return 1;
    }
    const QString program = QStringLiteral(TOVANE_PROGRAM);
    const QString loginScreen = QStringLiteral("tovane (login screen)");
    const QString everyTab = QStringLiteral("tovane (every tab opened)");
    const QString bareWindow = QStringLiteral("bare window");
    std::vector<Contender> contenders{
        {bareWindow, QStringLiteral(TOVANE_BARE_WINDOW), {}, {}},
        {loginScreen, program, {QStringLiteral("--data-dir"), QStringLiteral("{home}/data")}, {}},
        {everyTab,
         program,
         {QStringLiteral("--report-frames"), QStringLiteral("--visit-tabs"), QStringLiteral("--config"), backend.configFile(),
          QStringLiteral("--data-dir"), rememberedDir},
         "frame tabs visited"},
    };
    std::vector<QString> peers;
    for (const char* peer : {"telegram-desktop", "quaternion"}) {
        const QString name = QString::fromLatin1(peer);
        const QString path = QStandardPaths::findExecutable(name);
        if (path.isEmpty()) {
            std::printf("peer %s: not installed, skipped\n", peer);
            continue;
        }
        contenders.push_back({name, path, {}, {}});
        peers.push_back(name);
    }
    std::printf("display %s; load average at the start: %s\n", qPrintable(display.name()), qPrintable(loadAverage()));

    std::map<QString, Series> series;
    for (int round = 0; round < kRounds; ++round) {
        for (const Contender& contender : contenders) {
            const QString home = workDir.filePath(QStringLiteral("home-%1-%2").arg(round).arg(series.size()));
            Contender started = contender;
            started.arguments.replaceInStrings(QStringLiteral("{home}"), home);
            const std::optional<Sample> sample = runOnce(started, freshHome(childEnvironment, home), windows);
            if (!sample) {
                std::fprintf(stderr, "round %d: %s showed no window or ended\n", round + 1, qPrintable(contender.name));
                return 1;
            }
            std::printf("round %d: %s: first window %.0f ms, resident %.1f MB\n", round + 1, qPrintable(contender.name),
                        sample->firstWindowMs, sample->residentMb);
            std::fflush(stdout);
            series[contender.name].firstWindow.push_back(sample->firstWindowMs);
            series[contender.name].memory.push_back(sample->residentMb);
        }
    }
    std::printf("load average at the end: %s\n", qPrintable(loadAverage()));

    const auto firstWindow = [&](const QString& name) { return median(series[name].firstWindow); };
    const auto memory = [&](const QString& name) { return median(series[name].memory); };
    for (const Contender& contender : contenders)
        std::printf("median of %d: %s: first window %.1f ms, resident %.1f MB\n", kRounds, qPrintable(contender.name),
                    firstWindow(contender.name), memory(contender.name));
    std::vector<QString> others{bareWindow};
    others.insert(others.end(), peers.begin(), peers.end());
    for (const QString& other : others) {
        printRatio("first window", "ms", loginScreen, firstWindow(loginScreen), other, firstWindow(other));
        printRatio("resident", "MB", loginScreen, memory(loginScreen), other, memory(other));
        printRatio("resident", "MB", everyTab, memory(everyTab), other, memory(other));
    }
    if (peers.empty())
        return 0;
    const auto fastest = std::min_element(peers.begin(), peers.end(), [&](const QString& a, const QString& b) {
        return firstWindow(a) < firstWindow(b);
    });
    const auto lightest = std::min_element(peers.begin(), peers.end(), [&](const QString& a, const QString& b) {
        return memory(a) < memory(b);
    });
    std::printf("bar: first window at most half the fastest peer's (%s): %s\n", qPrintable(*fastest),
                firstWindow(loginScreen) * 2 <= firstWindow(*fastest) ? "held" : "NOT held");
    std::printf("bar: memory with every tab opened under half the lightest peer's (%s): %s\n", qPrintable(*lightest),
                memory(everyTab) * 2 < memory(*lightest) ? "held" : "NOT held");
    return 0;
}
