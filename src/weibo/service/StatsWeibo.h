#pragma once

#include "platform/NotificationCenter.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

// One read of a microblog topic.
struct StatsWeiboReading {
    quint64 weiBoId = 0;
};

// Counts the reads of microblog topics and reports them to the server in the background.
// Reads are buffered on the main thread and written as fragments of at most 100 rows
// ("QXRCS_<GUID>.f") listed in the index "QXRCSIDX" in the user's folder
// Documents/tovane/users/<uid>/rdct_v2; a report run on a global queue (counted, so a logout
// waits for it) sends each fragment's ids in bunches of 100 and deletes it when done. A
// fragment whose report failed waits until the next login; after 10 counted failures it is
// dropped unsent. Failures of connectivity, a request cancelled by a logout, one not sent for
// want of a login and one left unanswered past its time-out do not count.
//
// The buffer and the index are the main thread's; the run hands each index step to it and
// waits. One run at a time.
class StatsWeibo : public std::enable_shared_from_this<StatsWeibo> {
public:
    static inline const QString kProductFolderName = QStringLiteral("tovane");
    static inline const QString kIndexFileName = QStringLiteral("QXRCSIDX");
    static constexpr qsizetype kFragmentReads = 100;
    static constexpr qsizetype kResignFlushReads = 50;
    static constexpr std::uint64_t kMaxCountedFailures = 10;
    // How much longer than the request time-out a report is waited for.
    static constexpr std::chrono::seconds kReportGrace{5};

    enum FragmentState : std::uint64_t { Waiting = 0, Reporting = 1, HeldBack = 9 };

    static std::shared_ptr<StatsWeibo> createSingleton();
    static std::shared_ptr<StatsWeibo> getSingleton();
    static void destroySingleton();

    // The user folder relative to Documents, "/tovane/users/<uid>", and its reading folder.
    static QString getFixedSaveDirRelaPathForUser(quint64 uid);
    static QString getDirRelaPathOfReadingCountForUser(quint64 uid);
    // The current user's reading folder, created when missing; "" outside Documents.
    static QString getDirPathOfReadingCount();
    static QString getPathOfReadingCountDBIndex();
    static QString getPathOfReadingCountDB(const QString& name);

    // Main thread from here on.
    // Buffers the read; the 100th writes a fragment.
    void addWeiboReadingCount(const StatsWeiboReading& reading);
    // Every fragment waits again (those held back or interrupted last time).
    void startWeiboReadingCount();
    // Writes the buffer and asks a running report to stop; stops observing the application.
    void stopWeiboReadingCount();
    void trySaveReadingCount();
    // Starts a report run unless one is running or stopping.
    void tryTriggerReadingCountCommit();

    // Whether a failed report with that error code counts against its fragment: failures of
    // connectivity (-1009, -1006, -1004, -1001) do not.
    static bool isCountedFailure(qint64 errorCode);

    // The reads not yet written.
    qsizetype bufferedReadCount() const { return m_arrStatsWeiboReading.size(); }
    // True while a report runs or is stopping.
    bool isReporting() const;

private:
    struct Fragment {
        QString name;
        std::uint64_t fail = 0;
    };
    // How one report ended.
    enum class Outcome { Sent, Failed, NotCounted };

    StatsWeibo() = default;
    void observe();

    // The index, main thread.
    std::optional<QVariantList> readIndex() const;
    bool writeIndex(const QVariantList& index) const;
    bool regReadingCountFragmentDb(const QString& name);
    std::optional<Fragment> getReadingCountFragmentDBFromIndexForCommit();
    // Removes the entry, or holds it back, counting a failure when asked.
    void updateReadingCountFragmentDBOnIndex(const QString& name, bool remove, bool countFailure);
    bool isStopRequested() const;

    // The run, on its global queue.
    void threadMethodForReadingCountCommit(quint64 uid);
    // Reports the fragment pass by pass; false when it stopped for a stop request.
    bool reportFragment(quint64 uid, const Fragment& fragment);
    // Sends one bunch and waits for its outcome, at most the request time-out and the grace.
    Outcome sendBunch(const QList<quint64>& weiboIds);
    void onMain(const std::function<void()>& block) const;

    QList<StatsWeiboReading> m_arrStatsWeiboReading; // main thread only
    mutable std::mutex weiboReadingLock;
    std::uint64_t stateReadingCountCommit = 0; // guarded: 0 idle, 1 running, 2 stop requested
    platform::ObserverToken m_activeToken;
    platform::ObserverToken m_resignToken;
};

using StatsWeiboPtr = std::shared_ptr<StatsWeibo>;
