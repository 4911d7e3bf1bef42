#pragma once

// What the start-up benchmarks share: programs started as child processes and measured from
// outside, and the stand-in backend with an account remembered on it.
#include <QElapsedTimer>
#include <QProcess>
#include <QString>

#include <optional>
#include <vector>

namespace child_processes {

// How long a child may take to start, to print a line or to log in.
constexpr int kPatienceMs = 60000;

// Resident set of the process, in MB, from /proc; nothing once it is gone.
std::optional<double> residentMb(qint64 pid);

// The resident pages of one file's mappings in the process (its code, and the rest: read-only
// data, unwind tables, relocated data), in MB, from /proc/<pid>/smaps.
struct FilePages {
    double codeMb = 0;
    double otherMb = 0;
};
std::optional<FilePages> residentPagesOf(qint64 pid, const QString& file);

// Reads the process's output until the line `awaited`; false when it ended or took too long.
bool waitForLine(QProcess& process, const QElapsedTimer& clock, const QByteArray& awaited);

// Lets the process run for `ms` while its output is drained.
void idle(QProcess& process, int ms);

// Asks the process to end, then kills it if it does not.
void stop(QProcess& process);

double median(std::vector<double> values);

// The stand-in backend on free ports, its state and the client's configuration in `folder`;
// stopped when this goes.
class StandInBackend {
public:
    explicit StandInBackend(const QString& folder);
    ~StandInBackend();

    bool isListening() const { return m_listening; }
    const QString& configFile() const { return m_config; }

private:
    bool waitForListening(const QElapsedTimer& clock);

    QProcess m_process;
    QString m_config;
    bool m_listening = false;
};

// Logs the stand-in backend's seeded student in once on the login screen with `dataDir` as the
// data folder, so that the program started on that folder logs in by its ticket.
bool rememberAccount(const QString& dataDir, const QString& config);

} // namespace child_processes
