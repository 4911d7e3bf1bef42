#pragma once

#include "login/report/YbLoginFailRecord.h"

#include "platform/NotificationCenter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

// Keeps failed-login records until a report server has them. Each record is saved at once in a
// fragment database of its own ("QXLFR_<GUID>.f") listed in the index "QXLFRIDX" (a property
// list), both in the reporter's folder under Documents; a background commit then posts the
// records one by one to the report servers, trying them in order and moving the one that
// answered to the front. A record survives restarts until it is delivered or its fragment has
// failed ten counted times (failures of connectivity are not counted).
//
// Threads: records are added, saved and the index read and written on the main thread; the
// commit runs on a global queue through the counted dispatch and hands every index step to the
// main thread, waiting for it. One commit at a time.
class YbLoginFailReporter : public std::enable_shared_from_this<YbLoginFailReporter> {
public:
    static inline const QString kIndexFileName = QStringLiteral("QXLFRIDX");
    static inline const QString kReportPath = QStringLiteral("/report/api/submiterror");
    // The settings key (in Settings.plist) of the report servers, "host:port" each, in order.
    static inline const QString kReportServersSettingKey = QStringLiteral("LoginFailReportServers");
    static constexpr std::uint64_t kMaxCountedFailures = 10;

    enum FragmentState : std::uint64_t { Pending = 0, Sending = 1, Finished = 2, Failed = 9 };

    // Makes a new reporter the singleton (an earlier one is released) with the folder relative
    // to Documents. Main thread.
    static std::shared_ptr<YbLoginFailReporter> createSingletonWithDBRelaPath(const QString& relativePath);
    static std::shared_ptr<YbLoginFailReporter> getSingleton();
    static void destroySingleton();
    static bool existSingleton();

    // The four report servers: the settings' list, else the built-in one.
    static QStringList reportServers();

    ~YbLoginFailReporter();

    // Saves the record in a new fragment and starts the commit. From another thread the record
    // is handed to the main thread first.
    void addFailRecord(const YbLoginFailRecord& record);
    // Puts every fragment back to pending (a new run tries the ones that failed before).
    void startUp();
    // Saves pending records and asks a running commit to stop before its next record.
    void shutDown();
    // Starts a commit unless one runs.
    void tryTriggerCommit();

    bool isWifiNetStatus() const { return m_netStatus.load() == 2; }
    std::int64_t netStatus() const { return m_netStatus.load(); }
    void setNetStatus(std::int64_t status) { m_netStatus.store(status); }

    QString getDirRelaPathOfLoginFailRecords() const { return m_strRelaPath; }
    // The folder, made when missing.
    QString getDirPathOfLoginFailRecords() const;
    QString getPathOfDBIndexFile() const;
    QString getPathOfDBFile(const QString& name) const;
    // The report URLs in the order they are tried now.
    QStringList commitURLs() const;
    // True while a commit runs or is stopping.
    bool isCommitting() const;

private:
    struct Fragment {
        QString name;
        std::uint64_t fail = 0;
    };

    explicit YbLoginFailReporter(QString relativePath);
    void observe();

    // Index steps, main thread.
    QVariantList readIndex(bool* readable) const;
    bool writeIndex(const QVariantList& index) const;
    bool regLoginFailRecordFragmentDb(const QString& name);
    std::optional<Fragment> getFragmentDBFromIndexForCommit();
    void updateFragmentDBOnIndex(const QString& name, FragmentState state, bool countFailure);
    void trySaveLoginFailRecord();

    // The commit, on its background queue.
    void threadMethodForLoginFailRecordCommit();
    // Sends the fragment's records; false when it stopped for a stop request.
    bool sendFragment(const Fragment& fragment);
    // One synchronous POST; true on HTTP 200, else the request's error code (-1 without one).
    bool commitRecordData(const QVariantMap& body, const QString& targetURL, std::int64_t* errorCode);
    // Runs the block on the main thread and waits for it.
    template<typename T>
    T onMain(const std::function<T()>& block);

    QList<YbLoginFailRecord> m_arrFailRecord; // main thread only
    mutable std::mutex m_stateLock;
    std::uint64_t m_stateFailRecordCommit = 0; // guarded by m_stateLock: 0 idle, 1 committing, 2 stop requested
    mutable std::mutex m_urlLock;
    QStringList m_arrCommitURL; // guarded by m_urlLock
    const QString m_strRelaPath;
    std::atomic<std::int64_t> m_netStatus{0};

    platform::ObserverToken m_reachabilityToken;
    platform::ObserverToken m_activeToken;
};
