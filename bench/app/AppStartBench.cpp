// The whole program against a bare Qt Widgets window of the same size, both started as child
// processes the same way and in turn, five rounds:
// - a new user's start (an empty data folder each round): the time from starting the process
//   to its first painted frame (the login screen), and the resident memory after it has sat
//   idle;
// - a remembered account's start against the stand-in backend (an account logged in once on
//   the login screen beforehand, so the program logs in by its ticket): the time to the main
//   tabs' first frame and the resident memory idle on them, then, in a start of its own, the
//   resident memory once every tab has been opened;
// - in each of those, the program's own resident pages (its code, and its read-only data,
//   unwind tables and relocated data), which a start touches page by page.
// Each beside the bare window's first frame and idle memory. The times are also taken in
// further rounds without the idle wait, each start right after its floor's, and each time's
// ratio is the median of the rounds' own ratios: a round slowed by the machine slows both of
// its sides, where a median of each side alone takes its slow rounds from different moments.
// A returning user's start is held against a bare window that shows a second page after the
// wait the login screen keeps before its automatic login, the part of that start no work of
// the program's can shorten. Run it pinned (`taskset -c 0,1`), which the children inherit.
// Without a display the children run on the offscreen platform; under Xvfb (`xvfb-run -a`)
// they use the X11 one, as a user's would.
#include "ChildProcesses.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace child_processes;

namespace {

constexpr int kRounds = 5;
// Starts timed to their frame alone after each round, for the time ratios.
constexpr int kFrameRoundsPerRound = 3;
constexpr int kIdleMs = 5000;
// The login screen's wait before its automatic login (SchoolLoginViewController::kAutoLoginDelay).
const QString kAutoLoginDelayMs = QStringLiteral("800");

struct Sample {
    double frameMs = 0;    // process start to the awaited frame
    double residentMb = 0; // after idling on it
    FilePages program;     // the program file's pages resident then
};

enum class Memory { Read, NotRead };

// Starts the program, waits for the line `frame`, lets it idle and reads its memory when asked,
// stops it.
std::optional<Sample> runOnce(const QString& program, const QStringList& arguments, const QByteArray& frame,
                              Memory memory = Memory::Read)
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
        sample = Sample{static_cast<double>(clock.nsecsElapsed()) / 1e6, 0, {}};
        if (memory == Memory::NotRead) {
            stop(process);
            return sample;
        }
        idle(process, kIdleMs);
        const std::optional<double> resident = residentMb(process.processId());
        const std::optional<FilePages> programPages = residentPagesOf(process.processId(), program);
        if (resident && programPages && process.state() == QProcess::Running) {
            sample->residentMb = *resident;
            sample->program = *programPages;
        } else {
            sample.reset();
        }
    }
    stop(process);
    return sample;
}

void printRatio(const char* label, const char* unit, const std::vector<double>& ours, const std::vector<double>& bare)
{
    std::printf("ratio %s: %.2f (tovane %.1f %s / bare window %.1f %s, medians of %zu)\n", label,
                median(ours) / median(bare), median(ours), unit, median(bare), unit, ours.size());
}

// Times taken in pairs, each of the program's right after its floor's.
struct Pairs {
    std::vector<double> ours;
    std::vector<double> bare;

    void add(double oursMs, double bareMs)
    {
        ours.push_back(oursMs);
        bare.push_back(bareMs);
    }

    void printRatio(const char* label) const
    {
        std::vector<double> ratios;
        for (size_t i = 0; i < ours.size(); ++i)
            ratios.push_back(ours[i] / bare[i]);
        std::printf("ratio %s: %.2f (the median of %zu rounds' ratios, from %.2f to %.2f; tovane %.1f ms / "
                    "bare window %.1f ms, medians)\n",
                    label, median(ratios), ratios.size(), *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()), median(ours), median(bare));
    }
};

// The last round's times of a series, as "a, b, c, d".
QString lastTimes(const std::vector<double>& times)
{
    QStringList texts;
    for (size_t i = times.size() - std::min<size_t>(times.size(), kFrameRoundsPerRound + 1); i < times.size(); ++i)
        texts.append(QString::number(times[i], 'f', 0));
    return texts.join(QStringLiteral(", "));
}

// The memory of one kind of start, over the rounds (its times go in pairs).
struct Series {
    std::vector<double> memory;
    std::vector<double> programCode;
    std::vector<double> programOther;

    void add(const Sample& sample)
    {
        memory.push_back(sample.residentMb);
        programCode.push_back(sample.program.codeMb);
        programOther.push_back(sample.program.otherMb);
    }

    void printProgramPages(const char* label) const
    {
        std::printf("the program's own pages %s: code %.1f MB, other %.1f MB (medians of %zu)\n", label,
                    median(programCode), median(programOther), programCode.size());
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

    const QString bareWindow = QStringLiteral(TOVANE_BARE_WINDOW);
    const QStringList bareWaiting{QStringLiteral("--second-page-after"), kAutoLoginDelayMs};

    Series bare, login, tabs, visited;
    Pairs loginFrames, ticketFrames;
    int newUsers = 0;
    // The time of one floor and then the program's; false when either did not report.
    const auto timePair = [&](Pairs& pairs, const QStringList& bareArguments, const QStringList& arguments,
                              const QByteArray& frame) {
        const std::optional<Sample> floor = runOnce(bareWindow, bareArguments, frame, Memory::NotRead);
        const std::optional<Sample> ours = runOnce(program, arguments, frame, Memory::NotRead);
        if (floor && ours)
            pairs.add(ours->frameMs, floor->frameMs);
        return floor && ours;
    };
    for (int round = 0; round < kRounds; ++round) {
        const std::optional<Sample> bareSample = runOnce(bareWindow, {}, "frame login");
        const std::optional<Sample> loginSample = runOnce(program, newUser(newUsers++), "frame login");
        const std::optional<Sample> bareWaitingSample = runOnce(bareWindow, bareWaiting, "frame tabs", Memory::NotRead);
        const std::optional<Sample> tabsSample = runOnce(program, remembered, "frame tabs");
        const std::optional<Sample> visitedSample =
            runOnce(program, remembered + QStringList{QStringLiteral("--visit-tabs")}, "frame tabs visited");
        if (!bareSample || !loginSample || !bareWaitingSample || !tabsSample || !visitedSample) {
            std::fprintf(stderr, "round %d: a program did not report its frame\n", round + 1);
            return 1;
        }
        loginFrames.add(loginSample->frameMs, bareSample->frameMs);
        ticketFrames.add(tabsSample->frameMs, bareWaitingSample->frameMs);
        std::printf("round %d: bare %.0f ms %.1f MB; login screen %.0f ms %.1f MB; main tabs %.0f ms %.1f MB; "
                    "every tab opened %.1f MB (the program's code %.1f MB)\n",
                    round + 1, bareSample->frameMs, bareSample->residentMb, loginSample->frameMs, loginSample->residentMb,
                    tabsSample->frameMs, tabsSample->residentMb, visitedSample->residentMb,
                    visitedSample->program.codeMb);
        std::fflush(stdout);
        bare.add(*bareSample);
        login.add(*loginSample);
        tabs.add(*tabsSample);
        visited.add(*visitedSample);
        for (int frameRound = 0; frameRound < kFrameRoundsPerRound; ++frameRound) {
            if (!timePair(loginFrames, {}, newUser(newUsers++), "frame login")
                || !timePair(ticketFrames, bareWaiting, remembered, "frame tabs")) {
                std::fprintf(stderr, "round %d: a program did not report its frame\n", round + 1);
                return 1;
            }
        }
        std::printf("round %d, first frames in turn: login screen %s ms against bare %s ms; main tabs by the ticket "
                    "%s ms against bare with its second page %s ms\n",
                    round + 1, qPrintable(lastTimes(loginFrames.ours)), qPrintable(lastTimes(loginFrames.bare)),
                    qPrintable(lastTimes(ticketFrames.ours)), qPrintable(lastTimes(ticketFrames.bare)));
        std::fflush(stdout);
    }
    loginFrames.printRatio("process start to the login screen's first frame, vs a bare window");
    ticketFrames.printRatio("process start to the main tabs' first frame by the ticket, vs a bare window showing a "
                            "second page after the login screen's 0.8 s wait");
    printRatio("resident memory idle 5 s on the login screen, vs a bare window", "MB", login.memory, bare.memory);
    printRatio("resident memory idle 5 s on the main tabs after the login, vs a bare window", "MB", tabs.memory, bare.memory);
    printRatio("resident memory idle 5 s after opening every tab once, vs a bare window", "MB", visited.memory,
               bare.memory);
    login.printProgramPages("on the login screen");
    visited.printProgramPages("with every tab opened");
    return 0;
}
