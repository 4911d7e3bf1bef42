#pragma once

#include "foundation/network/HTTPRequestOperation.h"

#include "shell/core/BaseInterface.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class BaseHTTPRequestOperationManager;
class InterfaceFactory;

// The school album service ("ALBUM_API_URL"): its picture lists, asked for with the current
// user's album session. Main thread.
class AlbumInterfaceInstance : public BaseInterface {
public:
    // The status by which the service answers a range past the album's end.
    static constexpr int kEmptyRangeStatus = 204;
    static inline const QString kAlbumPath = QStringLiteral("photo");

    // The request, an error text (empty on success), whether it succeeded, and the reply
    // object ({"total", "data"}; empty for an empty range or a reply that is not an object).
    using OperationBlock = std::function<void(const HTTPRequestOperation::Ptr& operation, const QString& errorText,
                                              bool success, const QVariantMap& reply)>;

    static void registerInterface(InterfaceFactory& registry);
    // The registered album interface, or none.
    static std::shared_ptr<AlbumInterfaceInstance> albumInterface();

    AlbumInterfaceInstance();
    ~AlbumInterfaceInstance() override;

    // `count` pictures of the album from position `start`. The block runs on the main queue;
    // a cancelled request calls no block. Returns the running request, for cancelling.
    HTTPRequestOperation::Ptr netReqAlbumsPicWithAlbumsID(quint64 albumId, qint64 start, qint64 count,
                                                          OperationBlock block);

    // Drops the request manager (and cancels its requests): the next user's start afresh.
    void handleNotifyDidLogout() override;

private:
    BaseHTTPRequestOperationManager& manager();

    std::unique_ptr<BaseHTTPRequestOperationManager> m_manager;
};
