// The whole program against a bare Qt Widgets window of the same size, both started as child
// processes the same way and in turn: the time from starting the process to its first painted
// frame (the login screen), and the resident memory after it has sat idle. Run it pinned
// (`taskset -c 0,1`), which the children inherit. Without a display the children run on the
// offscreen platform; under Xvfb (`xvfb-run -a`) they use the X11 one, as a user's would.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kRounds = 5;
constexpr int kIdleMs = 5000;
constexpr int kPatienceMs = 60000;

struct Sample {
    double firstFrameMs = 0;
    double residentMb = 0;
};

// Resident set of the process, in MB, from /proc.
std::optional<double> residentMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return std::nullopt;
}

// Starts the program, waits for its "frame login" line, lets it idle, reads its memory, stops it.
std::optional<Sample> runOnce(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted(kPatienceMs))
        return std::nullopt;
    std::optional<Sample> sample;
    while (!sample && clock.elapsed() < kPatienceMs && process.state() == QProcess::Running) {
        if (!process.canReadLine() && !process.waitForReadyRead(1000))
            continue;
        while (process.canReadLine()) {
            if (process.readLine().trimmed() == "frame login") {
                sample = Sample{static_cast<double>(clock.nsecsElapsed()) / 1e6, 0};
                break;
            }
        }
    }
    if (sample) {
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < kIdleMs && process.state() == QProcess::Running)
            process.waitForReadyRead(100); // drains its output while it idles
        const std::optional<double> resident = residentMb(process.processId());
        if (resident)
            sample->residentMb = *resident;
        else
            sample.reset();
    }
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void printRatio(const char* label, const char* unit, const std::vector<double>& ours, const std::vector<double>& bare)
{
    std::printf("ratio %s: %.2f (tovane %.1f %s / bare window %.1f %s, medians of %zu)\n", label,
                median(ours) / median(bare), median(ours), unit, median(bare), unit, ours.size());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // inherited by both children
    QTemporaryDir dataDir;
    // A new user's start: an empty data folder each round.
    const auto tovaneArguments = [&](int round) {
        return QStringList{QStringLiteral("--report-frames"), QStringLiteral("--data-dir"),
                           dataDir.filePath(QStringLiteral("round-%1").arg(round))};
    };
    std::vector<double> oursFrame, bareFrame, oursMemory, bareMemory;
    for (int round = 0; round < kRounds; ++round) {
        const std::optional<Sample> bare = runOnce(QStringLiteral(TOVANE_BARE_WINDOW), {});
        const std::optional<Sample> ours = runOnce(QStringLiteral(TOVANE_PROGRAM), tovaneArguments(round));
        if (!bare || !ours) {
            std::fprintf(stderr, "round %d: a program did not report its first frame\n", round + 1);
            return 1;
        }
        std::printf("round %d: first frame tovane %.0f ms, bare %.0f ms; resident tovane %.1f MB, bare %.1f MB\n",
                    round + 1, ours->firstFrameMs, bare->firstFrameMs, ours->residentMb, bare->residentMb);
        std::fflush(stdout);
        oursFrame.push_back(ours->firstFrameMs);
        bareFrame.push_back(bare->firstFrameMs);
        oursMemory.push_back(ours->residentMb);
        bareMemory.push_back(bare->residentMb);
    }
    printRatio("process start to the login screen's first frame, vs a bare window", "ms", oursFrame, bareFrame);
    printRatio("resident memory idle 5 s on the login screen, vs a bare window", "MB", oursMemory, bareMemory);
    return 0;
}
