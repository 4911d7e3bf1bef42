#pragma once

#include "foundation/foundation_framework/ZqNetRequestOperation.h"

#include "platform/Error.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// The base of the feature services. A service keeps the handles of the requests it started;
// releasing it cancels every one of them, so no answer arrives into a service that is gone.
// Services are made with create<Service>(...), which registers their notifications once they
// are fully built, and released through the std::shared_ptr it returns, which unregisters them
// and cancels the requests before the service is destroyed (a service whose constructor is not
// public names ZqBaseService a friend). Blocks that a service hands to other threads capture
// weak_from_this().
class ZqBaseService : public std::enable_shared_from_this<ZqBaseService> {
public:
    using HandlePtr = std::shared_ptr<ZqNetRequestOperationDelegate>;

    template <typename Service, typename... Args>
    static std::shared_ptr<Service> create(Args&&... args)
    {
        std::shared_ptr<Service> service(new Service(std::forward<Args>(args)...), [](Service* s) {
            s->release();
            delete s;
        });
        service->registerNotification();
        return service;
    }

    virtual ~ZqBaseService() = default;
    ZqBaseService(const ZqBaseService&) = delete;
    ZqBaseService& operator=(const ZqBaseService&) = delete;

    // The handles of the requests this service started, in the order they were added.
    std::vector<HandlePtr> netRequestOperations() const;
    void addNetRequestOperation(HandlePtr handle);

    void cancelAllNetRequestOperations();
    void pauseAllNetRequestOperations();
    void resumeAllNetReqeustOperations();

    // Computes the user text of the error here, then calls the block with it on the main queue
    // (uncounted). Every error gets a call, a cancellation too (with the empty text).
    static void handleErrorMessage(const std::optional<platform::Error>& error,
                                   std::function<void(const QString& message)> failure);

protected:
    ZqBaseService() = default;

    // Hooks: called once the service is built, and when it is released.
    virtual void registerNotification() {}
    virtual void unRegisterNotification() {}

private:
    void release();
    void forEachHandle(const std::function<void(ZqNetRequestOperationDelegate&)>& action) const;

    mutable std::mutex m_mutex;
    std::vector<HandlePtr> m_netRequestOperations; // guarded by m_mutex
};
