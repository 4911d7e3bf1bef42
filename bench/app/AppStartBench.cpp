// The whole program against a bare Qt Widgets window of the same size, both started as child
// processes the same way and in turn, five rounds:
// - a new user's start (an empty data folder each round): the time from starting the process
//   to its first painted frame (the login screen), and the resident memory after it has sat
//   idle;
// - a remembered account's start against the stand-in backend (an account logged in once on
//   the login screen beforehand, so the program logs in by its ticket): the time to the main
//   tabs' first frame and the resident memory idle on them, then, in a start of its own, the
//   resident memory once every tab has been opened.
// Each beside the bare window's first frame and idle memory. Run it pinned (`taskset -c 0,1`),
// which the children inherit. Without a display the children run on the offscreen platform;
// under Xvfb (`xvfb-run -a`) they use the X11 one, as a user's would.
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

// The seeded student of the stand-in backend's demo seed.
const char* const kAccount = "zhanglei1";
const char* const kPassword = "tv100001";

struct Sample {
    double frameMs = 0;   // process start to the awaited frame
    double residentMb = 0; // after idling on it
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

// Reads the process's output until the line `awaited`; false when it ended or took too long.
bool waitForLine(QProcess& process, const QElapsedTimer& clock, const QByteArray& awaited)
{
    while (clock.elapsed() < kPatienceMs && process.state() == QProcess::Running) {
        if (!process.canReadLine() && !process.waitForReadyRead(1000))
            continue;
        while (process.canReadLine()) {
            if (process.readLine().trimmed() == awaited)
                return true;
        }
    }
    return false;
}

void stop(QProcess& process)
{
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
}

// Starts the program, waits for the line `frame`, lets it idle, reads its memory, stops it.
std::optional<Sample> runOnce(const QString& program, const QStringList& arguments, const QByteArray& frame)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted(kPatienceMs))
        return std::nullopt;
    std::optional<Sample> sample;
    if (waitForLine(process, clock, frame)) {
        sample = Sample{static_cast<double>(clock.nsecsElapsed()) / 1e6, 0};
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < kIdleMs && process.state() == QProcess::Running)
            process.waitForReadyRead(100); // drains its output while it idles
        const std::optional<double> resident = residentMb(process.processId());
        if (resident && process.state() == QProcess::Running)
            sample->residentMb = *resident;
        else
            sample.reset();
    }
    stop(process);
    return sample;
}

// The stand-in backend on free ports, its state and the client's configuration in `folder`;
// stopped when this goes.
class StandInBackend {
public:
    explicit StandInBackend(const QString& folder) : m_config(folder + QStringLiteral("/config/SysConfig.plist"))
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        m_process.start(QStringLiteral(TOVANE_DEVSERVER),
                        {QStringLiteral("--state"), folder + QStringLiteral("/state"), QStringLiteral("--print-config"), m_config});
        // It writes the configuration before it says it listens.
        m_listening = m_process.waitForStarted(kPatienceMs) && waitForListening(clock);
    }
    ~StandInBackend() { stop(m_process); }

    bool isListening() const { return m_listening; }
    const QString& configFile() const { return m_config; }

private:
    bool waitForListening(const QElapsedTimer& clock)
    {
        while (clock.elapsed() < kPatienceMs && m_process.state() == QProcess::Running) {
            if (!m_process.canReadLine() && !m_process.waitForReadyRead(1000))
                continue;
            while (m_process.canReadLine()) {
                if (m_process.readLine().startsWith("tovane-devserver: listening"))
                    return true;
            }
        }
        return false;
    }

    QProcess m_process;
    QString m_config;
    bool m_listening = false;
};

// Logs the seeded student in once on the login screen with `dataDir` as the data folder.
bool rememberAccount(const QString& dataDir, const QString& config)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral(TOVANE_REMEMBER_ACCOUNT),
                  {dataDir, config, QString::fromLatin1(kAccount), QString::fromLatin1(kPassword)});
    return process.waitForFinished(2 * kPatienceMs) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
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

struct Series {
    std::vector<double> frame;
    std::vector<double> memory;

    void add(const Sample& sample)
    {
        frame.push_back(sample.frameMs);
        memory.push_back(sample.residentMb);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // inherited by every child
    QTemporaryDir workDir;
    StandInBackend backend(workDir.filePath(QStringLiteral("backend")));
    if (!backend.isListening()) {
        std::fprintf(stderr, "the stand-in backend did not start\n");
        return 1;
    }
    const QString rememberedDir = workDir.filePath(QStringLiteral("remembered"));
    if (!rememberAccount(rememberedDir, backend.configFile())) {
        std::fprintf(stderr, "the account could not be remembered\n");
        return 1;
    }
    // A new user's start: an empty data folder each round, the bundled configuration.
    const auto newUser = [&](int round) {
        return QStringList{QStringLiteral("--report-frames"), QStringLiteral("--data-dir"),
                           workDir.filePath(QStringLiteral("new-user-%1").arg(round))};
    };
    const QStringList remembered{QStringLiteral("--report-frames"), QStringLiteral("--config"), backend.configFile(),
                                 QStringLiteral("--data-dir"), rememberedDir};
    const QString program = QStringLiteral(TOVANE_PROGRAM);

    Series bare, login, tabs, visited;
    for (int round = 0; round < kRounds; ++round) {
        const std::optional<Sample> bareSample = runOnce(QStringLiteral(TOVANE_BARE_WINDOW), {}, "frame login");
        const std::optional<Sample> loginSample = runOnce(program, newUser(round), "frame login");
        const std::optional<Sample> tabsSample = runOnce(program, remembered, "frame tabs");
        const std::optional<Sample> visitedSample =
            runOnce(program, remembered + QStringList{QStringLiteral("--visit-tabs")}, "frame tabs visited");
        if (!bareSample || !loginSample || !tabsSample || !visitedSample) {
            std::fprintf(stderr, "round %d: a program did not report its frame\n", round + 1);
            return 1;
        }
        std::printf("round %d: bare %.0f ms %.1f MB; login screen %.0f ms %.1f MB; main tabs %.0f ms %.1f MB; "
                    "every tab opened %.1f MB\n",
                    round + 1, bareSample->frameMs, bareSample->residentMb, loginSample->frameMs, loginSample->residentMb,
                    tabsSample->frameMs, tabsSample->residentMb, visitedSample->residentMb);
        std::fflush(stdout);
        bare.add(*bareSample);
        login.add(*loginSample);
        tabs.add(*tabsSample);
        visited.add(*visitedSample);
    }
    printRatio("process start to the login screen's first frame, vs a bare window", "ms", login.frame, bare.frame);
    printRatio("process start to the main tabs' first frame (ticket login), vs a bare window", "ms", tabs.frame, bare.frame);
    printRatio("resident memory idle 5 s on the login screen, vs a bare window", "MB", login.memory, bare.memory);
    printRatio("resident memory idle 5 s on the main tabs after the login, vs a bare window", "MB", tabs.memory, bare.memory);
    printRatio("resident memory idle 5 s after opening every tab once, vs a bare window", "MB", visited.memory,
               bare.memory);
    return 0;
}
