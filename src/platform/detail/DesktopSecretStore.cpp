#include "platform/detail/DesktopSecretStore.h"

#include "platform/Log.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <memory>

namespace platform::detail {

namespace {

const QString kErrorDomain = QStringLiteral("tovane.platform.keyring");

// The answer of one keyring job. The job may outlive the wait (a time-out): it then finishes
// into this state, which it shares, and no longer into the loop that has gone.
struct JobOutcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QByteArray data;
    QPointer<QEventLoop> loop;
};

// Starts the job and waits for its answer or the time-out; the job deletes itself when done.
std::shared_ptr<JobOutcome> runJob(QKeychain::Job* job, std::chrono::milliseconds timeout)
{
    auto outcome = std::make_shared<JobOutcome>();
    QObject::connect(job, &QKeychain::Job::finished, job, [outcome](QKeychain::Job* done) {
        outcome->finished = true;
        outcome->error = done->error();
        outcome->errorString = done->errorString();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            outcome->data = read->binaryData();
        if (outcome->loop)
            outcome->loop->quit();
    });
    QEventLoop loop;
    outcome->loop = &loop;
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    job->start();
    if (!outcome->finished)
        loop.exec();
    outcome->loop = nullptr;
    if (!outcome->finished)
        outcome->errorString = QStringLiteral("the keyring did not answer in time");
    return outcome;
}

} // namespace

DesktopSecretStore::DesktopSecretStore(std::chrono::milliseconds timeout) : m_timeout(timeout) {}

SecretStore::Lookup DesktopSecretStore::readSecret(const QString& name)
{
    auto* job = new QKeychain::ReadPasswordJob(kServiceName);
    job->setKey(name);
    const std::shared_ptr<JobOutcome> outcome = runJob(job, m_timeout);
    if (outcome->finished && outcome->error == QKeychain::NoError)
        return {true, outcome->data};
    if (outcome->finished && outcome->error == QKeychain::EntryNotFound)
        return {true, std::nullopt};
    sayUnavailableOnce(outcome->errorString);
    return {};
}

Status DesktopSecretStore::writeSecret(const QString& name, const QByteArray& secret)
{
    auto* job = new QKeychain::WritePasswordJob(kServiceName);
    job->setKey(name);
    job->setBinaryData(secret);
    const std::shared_ptr<JobOutcome> outcome = runJob(job, m_timeout);
    if (outcome->finished && outcome->error == QKeychain::NoError)
        return {};
    return Error::make(kErrorDomain, outcome->finished ? static_cast<int>(outcome->error) : -1, outcome->errorString);
}

void DesktopSecretStore::sayUnavailableOnce(const QString& reason)
{
    if (m_saidUnavailable)
        return;
    m_saidUnavailable = true;
    LOG_WARN(u"no keyring answers (%@): the keys stay in files readable by this user alone", reason);
}

} // namespace platform::detail
