#include "platform/detail/DesktopReachability.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QThread>

namespace platform::detail {

DesktopReachability::DesktopReachability(const QString& backendName)
{
    // Qt's network information lives on the main thread; so do its signals and our posts.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        connectBackend(backendName);
        return;
    }
    moveToThread(app->thread());
    QMetaObject::invokeMethod(this, [this, backendName] { connectBackend(backendName); }, Qt::QueuedConnection);
}

NetworkStatus DesktopReachability::statusFor(QNetworkInformation::Reachability reachability,
                                             QNetworkInformation::TransportMedium medium)
{
    if (reachability == QNetworkInformation::Reachability::Disconnected)
        return NetworkStatus::NotReachable;
    return medium == QNetworkInformation::TransportMedium::Cellular ? NetworkStatus::ReachableViaWWAN
                                                                    : NetworkStatus::ReachableViaWiFi;
}

void DesktopReachability::update(NetworkStatus status)
{
    if (m_status.exchange(status) != status)
        postChange();
}

void DesktopReachability::connectBackend(const QString& backendName)
{
    const bool loaded = backendName.isEmpty()
        ? QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)
        : QNetworkInformation::loadBackendByName(backendName);
    QNetworkInformation* info = loaded ? QNetworkInformation::instance() : nullptr;
    if (!info) {
        LOG_INFO("reachability: no network information backend; the network counts as reachable");
        return;
    }
    auto refresh = [this, info] { update(statusFor(info->reachability(), info->transportMedium())); };
    connect(info, &QNetworkInformation::reachabilityChanged, this, refresh);
    connect(info, &QNetworkInformation::transportMediumChanged, this, refresh);
    m_status = statusFor(info->reachability(), info->transportMedium());
    LOG_INFO("reachability: backend %@, status %d", info->backendName(), static_cast<int>(m_status.load()));
}

} // namespace platform::detail
