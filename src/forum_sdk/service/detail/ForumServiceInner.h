#pragma once

#include "forum_sdk/ForumBlocks.h"

#include "foundation_sdk/network/ZEBHTTPRequestOperation.h"

#include <memory>
#include <mutex>
#include <vector>

class ForumServiceManager;

// The base of every service: the weak link to its manager and the requests it keeps, which a
// stop of the SDK ("forum_sdk_stop") cancels. A kept request leaves the list when it ends.
class ForumServiceInner : public std::enable_shared_from_this<ForumServiceInner> {
public:
    using OperationPtr = ZEBHTTPRequestOperation::Ptr;

    virtual ~ForumServiceInner() = default;

    // Makes the service and registers it for the stop.
    template<typename Service>
    static std::shared_ptr<Service> serviceWithManager(const std::shared_ptr<ForumServiceManager>& manager)
    {
        auto service = std::make_shared<Service>();
        service->initWithManager(manager);
        return service;
    }

    void initWithManager(const std::weak_ptr<ForumServiceManager>& manager);
    // Cancels every kept request; callable from any thread.
    void cancelAllNetRequestOperations();
    // Sends the base event (999) to the configured callback, if there is one.
    void forumSdkCallback();

    std::shared_ptr<ForumServiceManager> serviceManager() const { return m_serviceManager.lock(); }
    // The kept requests that have not ended.
    std::vector<OperationPtr> netRequestOperations() const;

protected:
    // Issues a request whose operation the stop cancels: `issue` gets the blocks to hand to the
    // request and answers its operation. A block left out is skipped.
    template<typename Issue, typename... Args>
    void kept(Issue issue, std::function<void(Args...)> success, ForumFailureBlock failure)
    {
        const auto slot = std::make_shared<Slot>();
        const std::weak_ptr<ForumServiceInner> self = weak_from_this();
        auto ended = [self, slot] {
            if (const std::shared_ptr<ForumServiceInner> service = self.lock())
                service->forget(slot);
        };
        OperationPtr operation = issue(
            [ended, success = std::move(success)](Args... args) {
                ended();
                if (success)
                    success(args...);
            },
            [ended, failure = std::move(failure)](const platform::Error& error) {
                ended();
                if (failure)
                    failure(error);
            });
        keep(slot, operation);
    }

private:
    struct Slot {
        std::weak_ptr<ZEBHTTPRequestOperation> operation; // guarded by m_mutex
        bool ended = false;                               // guarded by m_mutex
    };
    void keep(const std::shared_ptr<Slot>& slot, const OperationPtr& operation);
    void forget(const std::shared_ptr<Slot>& slot);

    std::weak_ptr<ForumServiceManager> m_serviceManager; // set once, before the service is shared
    mutable std::mutex m_mutex;
    std::vector<OperationPtr> m_netRequestOperations; // guarded by m_mutex
};
