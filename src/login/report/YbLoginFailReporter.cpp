#include "login/report/YbLoginFailReporter.h"

#include "login/component/LoginComponentInterfaceInstance.h"
#include "login/report/YbLoginFailRecordDB.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/URLErrors.h"
#include "platform/ApplicationLifecycle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/PathBelow.h"
#include "platform/PropertyList.h"
#include "platform/Reachability.h"
#include "platform/Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kNameKey = QStringLiteral("name");
const QString kStateKey = QStringLiteral("state");
const QString kFailKey = QStringLiteral("fail");

// The report servers of a deployment without its own list in the settings.
const QStringList kBuiltInReportServers = {
    QStringLiteral("report1.tovane.net"),
    QStringLiteral("report2.tovane.net"),
    QStringLiteral("report3.tovane.net"),
    QStringLiteral("report4.tovane.net"),
};

std::mutex g_reporterMutex;
std::shared_ptr<YbLoginFailReporter> g_reporter; // guarded by g_reporterMutex

// Failures that say nothing about the server: they are not counted against the fragment.
bool isConnectivityError(std::int64_t code)
{
    return code == URLErrors::NotConnectedToInternet || code == URLErrors::DNSLookupFailed
           || code == URLErrors::CannotConnectToHost || code == URLErrors::TimedOut;
}

} // namespace

std::shared_ptr<YbLoginFailReporter> YbLoginFailReporter::createSingletonWithDBRelaPath(const QString& relativePath)
{
    std::shared_ptr<YbLoginFailReporter> reporter(new YbLoginFailReporter(relativePath));
    reporter->observe();
    std::shared_ptr<YbLoginFailReporter> previous;
    {
        std::lock_guard lock(g_reporterMutex);
        previous = std::exchange(g_reporter, reporter);
    }
    return reporter;
}

std::shared_ptr<YbLoginFailReporter> YbLoginFailReporter::getSingleton()
{
    std::lock_guard lock(g_reporterMutex);
    return g_reporter;
}

void YbLoginFailReporter::destroySingleton()
{
    std::shared_ptr<YbLoginFailReporter> released;
    std::lock_guard lock(g_reporterMutex);
    released = std::exchange(g_reporter, nullptr);
}

bool YbLoginFailReporter::existSingleton()
{
    return getSingleton() != nullptr;
}

QStringList YbLoginFailReporter::reportServers()
{
    const QStringList configured = ZqBaseFileConfigManager::shareManager()
                                       .localSettings()
                                       .value(kReportServersSettingKey)
                                       .toStringList();
    return configured.isEmpty() ? kBuiltInReportServers : configured;
}

YbLoginFailReporter::YbLoginFailReporter(QString relativePath) : m_strRelaPath(std::move(relativePath))
{
    for (const QString& server : reportServers())
        m_arrCommitURL.append(QStringLiteral("http://") + server + kReportPath);
}

YbLoginFailReporter::~YbLoginFailReporter() = default;

void YbLoginFailReporter::observe()
{
    if (auto reachability = platform::Services::reachability())
        m_netStatus.store(std::int64_t(reachability->currentReachabilityStatus()));
    const std::weak_ptr<YbLoginFailReporter> weak = weak_from_this();
    auto& center = platform::NotificationCenter::defaultCenter();
    m_reachabilityToken = center.addObserver(platform::Reachability::kReachabilityChangedNotification,
                                             [weak](const platform::Notification& note) {
                                                 if (auto self = weak.lock())
                                                     self->setNetStatus(note.userInfo.value(platform::Reachability::kStatusKey).toLongLong());
                                             });
    m_activeToken = center.addObserver(platform::ApplicationLifecycle::kDidBecomeActiveNotification,
                                       [weak](const platform::Notification&) {
                                           if (auto self = weak.lock())
                                               self->tryTriggerCommit();
                                       });
}

QString YbLoginFailReporter::getDirPathOfLoginFailRecords() const
{
    // Inside Documents whatever the relative folder looks like: the screen's starts with "/".
    const QString path = platform::pathBelow(YbCommonFunc::getDocumentsDir(), m_strRelaPath);
    if (path.isEmpty()) {
        LOG_ERROR(u"login-failure reports: the folder %@ is not inside Documents", m_strRelaPath);
        return path;
    }
    YbCommonFunc::checkDirExistWithCreate(true, path);
    return path;
}

QString YbLoginFailReporter::getPathOfDBIndexFile() const
{
    const QString folder = getDirPathOfLoginFailRecords();
    return folder.isEmpty() ? folder : QDir(folder).filePath(kIndexFileName);
}

QString YbLoginFailReporter::getPathOfDBFile(const QString& name) const
{
    const QString folder = getDirPathOfLoginFailRecords();
    return folder.isEmpty() ? folder : QDir(folder).filePath(name);
}

QStringList YbLoginFailReporter::commitURLs() const
{
    std::lock_guard lock(m_urlLock);
    return m_arrCommitURL;
}

bool YbLoginFailReporter::isCommitting() const
{
    std::lock_guard lock(m_stateLock);
    return m_stateFailRecordCommit != 0;
}

// --- Adding and saving (main thread) ---

void YbLoginFailReporter::addFailRecord(const YbLoginFailRecord& record)
{
    if (!platform::DispatchQueue::main()->isCurrent()) {
        dispatch_async_counted(platform::DispatchQueue::main(), [self = shared_from_this(), record] {
            self->addFailRecord(record);
        });
        return;
    }
    m_arrFailRecord.append(record);
    trySaveLoginFailRecord();
}

void YbLoginFailReporter::trySaveLoginFailRecord()
{
    if (m_arrFailRecord.isEmpty())
        return;
    const QString name = QStringLiteral("QXLFR_%1.f").arg(YbCommonFunc::generateGUID());
    getDirPathOfLoginFailRecords();
    YbLoginFailRecordDB db(m_strRelaPath, name);
    // The records are written before the fragment is listed, so a fragment the commit can see
    // is always complete; records that could not be written stay pending for the next save.
    const bool written = db.openDB() && db.addArrayLoginFailRecord(m_arrFailRecord);
    db.closeDB();
    if (!written || !regLoginFailRecordFragmentDb(name)) {
        LOG_ERROR(u"YbLoginFailReporter: %lld records could not be saved; they stay pending",
                  qlonglong(m_arrFailRecord.size()));
        QFile::remove(getPathOfDBFile(name));
        return;
    }
    m_arrFailRecord.clear();
    tryTriggerCommit();
}

void YbLoginFailReporter::startUp()
{
    bool readable = false;
    QVariantList index = readIndex(&readable);
    if (!readable)
        return;
    for (QVariant& entry : index) {
        QVariantMap map = entry.toMap();
        map.insert(kStateKey, quint64(Pending));
        entry = map;
    }
    writeIndex(index);
}

void YbLoginFailReporter::shutDown()
{
    trySaveLoginFailRecord();
    std::lock_guard lock(m_stateLock);
    if (m_stateFailRecordCommit == 1)
        m_stateFailRecordCommit = 2;
}

// --- The index (main thread) ---

QVariantList YbLoginFailReporter::readIndex(bool* readable) const
{
    *readable = false;
    const QString path = getPathOfDBIndexFile();
    if (!QFileInfo::exists(path))
        return {};
    const auto read = platform::PropertyList::readFile(path);
    if (!read || read.value().typeId() != QMetaType::QVariantList)
        return {};
    *readable = true;
    return read.value().toList();
}

bool YbLoginFailReporter::writeIndex(const QVariantList& index) const
{
    const auto written = platform::PropertyList::writeFile(getPathOfDBIndexFile(), index, platform::PropertyListFormat::Xml);
    if (!written)
        LOG_ERROR(u"YbLoginFailReporter: the index cannot be written: %@", written.error().localizedDescription());
    return written.ok();
}

bool YbLoginFailReporter::regLoginFailRecordFragmentDb(const QString& name)
{
    bool readable = false;
    QVariantList index = readIndex(&readable);
    if (!readable && QFileInfo::exists(getPathOfDBIndexFile())) {
        LOG_ERROR("YbLoginFailReporter: the index is unreadable and starts afresh");
        QFile::remove(getPathOfDBIndexFile());
    }
    index.append(QVariantMap{{kNameKey, name}, {kStateKey, quint64(Pending)}});
    return writeIndex(index);
}

std::optional<YbLoginFailReporter::Fragment> YbLoginFailReporter::getFragmentDBFromIndexForCommit()
{
    {
        std::lock_guard lock(m_stateLock);
        if (m_stateFailRecordCommit == 2)
            return std::nullopt;
    }
    bool readable = false;
    QVariantList index = readIndex(&readable);
    for (QVariant& entry : index) {
        QVariantMap map = entry.toMap();
        if (map.value(kStateKey).toULongLong() != Pending)
            continue;
        map.insert(kStateKey, quint64(Sending));
        entry = map;
        writeIndex(index);
        return Fragment{map.value(kNameKey).toString(), map.value(kFailKey).toULongLong()};
    }
    return std::nullopt;
}

void YbLoginFailReporter::updateFragmentDBOnIndex(const QString& name, FragmentState state, bool countFailure)
{
    {
        std::lock_guard lock(m_stateLock);
        if (m_stateFailRecordCommit == 2)
            return;
    }
    bool readable = false;
    QVariantList index = readIndex(&readable);
    if (!readable)
        return;
    for (qsizetype i = 0; i < index.size(); ++i) {
        QVariantMap map = index.at(i).toMap();
        if (map.value(kNameKey).toString() != name)
            continue;
        if (state == Finished) {
            index.removeAt(i);
        } else {
            map.insert(kStateKey, quint64(state));
            if (countFailure)
                map.insert(kFailKey, map.value(kFailKey).toULongLong() + 1);
            index[i] = map;
        }
        writeIndex(index);
        return;
    }
}

// --- The commit ---

void YbLoginFailReporter::tryTriggerCommit()
{
    {
        std::lock_guard lock(m_stateLock);
        if (m_stateFailRecordCommit != 0)
            return;
        m_stateFailRecordCommit = 1;
    }
    dispatch_async_counted(platform::DispatchQueue::global(), [self = shared_from_this()] {
        self->threadMethodForLoginFailRecordCommit();
    });
}

template<typename T>
T YbLoginFailReporter::onMain(const std::function<T()>& block)
{
    auto main = platform::DispatchQueue::main();
    if (main->isCurrent())
        return block();
    T result{};
    main->sync([&] { result = block(); });
    return result;
}

void YbLoginFailReporter::threadMethodForLoginFailRecordCommit()
{
    for (;;) {
        const std::optional<Fragment> fragment =
            onMain<std::optional<Fragment>>([this] { return getFragmentDBFromIndexForCommit(); });
        if (!fragment) {
            std::lock_guard lock(m_stateLock);
            m_stateFailRecordCommit = 0;
            return;
        }
        const QString path = getPathOfDBFile(fragment->name);
        if (!QFileInfo::exists(path) || fragment->fail >= kMaxCountedFailures) {
            QFile::remove(path);
            onMain<bool>([this, name = fragment->name] {
                updateFragmentDBOnIndex(name, Finished, false);
                return true;
            });
            continue;
        }
        if (!sendFragment(*fragment))
            return;
    }
}

bool YbLoginFailReporter::sendFragment(const Fragment& fragment)
{
    for (;;) {
        {
            std::unique_lock lock(m_stateLock);
            if (m_stateFailRecordCommit == 2) {
                m_stateFailRecordCommit = 0;
                lock.unlock();
                onMain<bool>([this, name = fragment.name] {
                    updateFragmentDBOnIndex(name, Failed, false);
                    return true;
                });
                return false;
            }
        }
        YbLoginFailRecordDB db(m_strRelaPath, fragment.name);
        const std::optional<YbLoginFailRecord> record = db.getTopLoginFailRecord();
        if (!record) {
            db.closeDB();
            QFile::remove(getPathOfDBFile(fragment.name));
            onMain<bool>([this, name = fragment.name] {
                updateFragmentDBOnIndex(name, Finished, false);
                return true;
            });
            return true;
        }
        const QVariantMap body = record->dictionary();
        const QStringList urls = commitURLs();
        std::int64_t lastCode = -1;
        qsizetype delivered = -1;
        for (qsizetype i = 0; i < urls.size(); ++i) {
            if (commitRecordData(body, urls.at(i), &lastCode)) {
                delivered = i;
                break;
            }
        }
        if (delivered < 0) {
            db.closeDB();
            LOG_WARN("YbLoginFailReporter send loginFailRec fail");
            onMain<bool>([this, name = fragment.name, count = !isConnectivityError(lastCode)] {
                updateFragmentDBOnIndex(name, Failed, count);
                return true;
            });
            return true;
        }
        if (delivered > 0) {
            std::lock_guard lock(m_urlLock);
            m_arrCommitURL.move(m_arrCommitURL.indexOf(urls.at(delivered)), 0);
        }
        db.removeFrontRecordsWithAmount(1);
        db.closeDB();
    }
}

bool YbLoginFailReporter::commitRecordData(const QVariantMap& body, const QString& targetURL, std::int64_t* errorCode)
{
    auto component = LoginComponentInterfaceInstance::singleton();
    std::optional<platform::Error> error;
    const auto operation = component->failRepOpMgr().POSTSynchronous(targetURL, body, &error);
    const std::optional<HTTPResponse> response = operation ? operation->response() : std::nullopt;
    if (response && response->statusCode == 200)
        return true;
    *errorCode = error ? error->code : -1;
    return false;
}
