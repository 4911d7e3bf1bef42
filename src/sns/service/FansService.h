#pragma once

#include "sns/model/SNSPeople.h"

#include "foundation/foundation_framework/ZqBaseService.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class HTTPRequestOperation;

// The login user's fans page by page for the my-fans screen: each call asks the next page and
// moves on after a page arrived (a failed page is asked again next time). At most one page
// request runs: a call while one runs asks nothing, and its answer serves the caller. Releasing
// the service cancels the running request, so a late page calls nothing and moves nothing. Asks
// through the friends interface of the registry (the relation client in the app). Made
// with ZqBaseService::create<FansService>(); main thread, blocks on the main queue.
class FansService : public ZqBaseService {
public:
    static constexpr std::uint64_t kDefaultPageSize = 10;

    // `hasMore`: the page was full, so another may follow.
    using Success = std::function<void(const QList<YbQXPeopleFansPtr>& fans, bool hasMore)>;
    using Failure = std::function<void(const QString& message)>;

    ~FansService() override;

    std::uint64_t start() const { return m_start; }
    void setStart(std::uint64_t start) { m_start = start; }
    std::uint64_t size() const { return m_size; }
    void setSize(std::uint64_t size) { m_size = size; }
    bool isLoading() const { return m_running != nullptr; }

    // False (nothing asked) while a page request runs, or without a friends interface.
    bool getMoreFansWithSuccess(Success success, Failure failure);

private:
    friend class ZqBaseService;
    FansService() = default;
    void unRegisterNotification() override;

    std::uint64_t m_start = 1;
    std::uint64_t m_size = kDefaultPageSize;
    std::shared_ptr<HTTPRequestOperation> m_running;
};
