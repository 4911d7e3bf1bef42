#include "photowall/core/AlbumInterfaceInstance.h"

#include "photowall/core/AlbumQuery.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/foundation_framework/ZqHTTPErrorManager.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"

namespace {

bool isEmptyRange(const HTTPRequestOperation::Ptr& operation)
{
    const auto response = operation ? operation->response() : std::nullopt;
    return response && response->statusCode == AlbumInterfaceInstance::kEmptyRangeStatus;
}

} // namespace

void AlbumInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kAlbumInterface, [] { return std::make_shared<AlbumInterfaceInstance>(); });
}

std::shared_ptr<AlbumInterfaceInstance> AlbumInterfaceInstance::albumInterface()
{
    return InterfaceFactory::factory().interfaceFor<AlbumInterfaceInstance>(InterfaceFactory::kAlbumInterface);
}

AlbumInterfaceInstance::AlbumInterfaceInstance() = default;
AlbumInterfaceInstance::~AlbumInterfaceInstance() = default;

BaseHTTPRequestOperationManager& AlbumInterfaceInstance::manager()
{
    if (!m_manager) {
        const ZqBaseFileConfigManager& configuration = ZqBaseFileConfigManager::shareManager();
        const QString host = zq_fileConfigAlbumEnterpriseURL(configuration.albumApiAttributes()).toString();
        m_manager = std::make_unique<BaseHTTPRequestOperationManager>(BaseHTTPRequestOperationManager::baseURLFromHost(host));
    }
    return *m_manager;
}

HTTPRequestOperation::Ptr AlbumInterfaceInstance::netReqAlbumsPicWithAlbumsID(quint64 albumId, qint64 start, qint64 count,
                                                                              OperationBlock block)
{
    QVariantMap parameters{
        {QStringLiteral("id"), QString::number(albumId)},
        {QStringLiteral("start"), QString::number(start)},
        {QStringLiteral("count"), QString::number(count)},
        {QStringLiteral("thumb"), QStringLiteral("2")},
    };
    for (const auto& [key, value] : album_query::identity())
        parameters.insert(key, value);
    auto shared = std::make_shared<OperationBlock>(std::move(block));
    return manager().GET(
        kAlbumPath, parameters,
        [shared](const HTTPRequestOperation::Ptr& operation, const QVariant& reply) {
            if (*shared)
                (*shared)(operation, QString(), true, reply.toMap());
        },
        [shared](const HTTPRequestOperation::Ptr& operation, const platform::Error& error) {
            if (!*shared)
                return;
            // An empty range comes without a body, which the JSON reading refuses.
            if (isEmptyRange(operation))
                (*shared)(operation, QString(), true, QVariantMap());
            else
                (*shared)(operation, ZqHTTPErrorManager::parseHttpError(error), false, QVariantMap());
        });
}

void AlbumInterfaceInstance::handleNotifyDidLogout()
{
    m_manager.reset();
}
