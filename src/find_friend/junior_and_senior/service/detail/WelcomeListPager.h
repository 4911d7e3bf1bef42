#pragma once

#include "find_friend/junior_and_senior/net/WelcomeNewNetRequest.h"

#include "user/core/CurUserInfo.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/DispatchQueue.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

// The paging every freshman-welcome list shares: pages of the current user's list from 1, 10 at a
// time; a refresh asks page 1, a load-more the next page; each page that arrives moves the
// counter on by 1, a failure leaves it. Only a page of exactly 10 records leaves more to load.
//
// The pager owns its one running request: a new one cancels it, and so does the pager's end, so
// no answer reaches a service (or its screen) that has gone. Main thread.
template<typename Record>
class WelcomeListPager {
public:
    using Page = QList<std::shared_ptr<Record>>;
    using ListBlock = std::function<void(const WelcomeNewNetRequest::OperationPtr&, const QString& error, bool success,
                                         const Page& page)>;
    // Starts the request of one page of the user's list.
    using Request = std::function<WelcomeNewNetRequest::OperationPtr(std::uint64_t uid, std::size_t page,
                                                                     std::size_t size, ListBlock block)>;
    using SuccessBlock = std::function<void(const Page& page, bool full)>;
    using FailureBlock = std::function<void(const QString& error)>;

    explicit WelcomeListPager(Request request) : m_request(std::move(request)) {}
    ~WelcomeListPager() { cancel(); }
    WelcomeListPager(const WelcomeListPager&) = delete;
    WelcomeListPager& operator=(const WelcomeListPager&) = delete;

    void refresh(SuccessBlock success, FailureBlock failure)
    {
        m_start = 1;
        loadNext(std::move(success), std::move(failure));
    }

    void loadNext(SuccessBlock success, FailureBlock failure)
    {
        cancel();
        m_running = m_request(CurUserInfo::instance().qwUid(), m_start, m_size,
                              [this, alive = std::weak_ptr<bool>(m_alive), success = std::move(success),
                               failure = std::move(failure)](const auto&, const QString& error, bool ok, const Page& page) {
                                  if (!alive.lock())
                                      return;
                                  m_running.reset();
                                  if (!ok) {
                                      if (failure)
                                          failure(error);
                                      return;
                                  }
                                  ++m_start;
                                  if (success)
                                      success(page, std::size_t(page.size()) == m_size);
                              });
    }

    // Drops the running request; its blocks are not called.
    void cancel()
    {
        if (m_running)
            std::exchange(m_running, nullptr)->cancel();
    }

    // The number of the next page to ask for.
    quint64 start() const { return m_start; }
    std::size_t size() const { return m_size; }
    // Guards the blocks handed back to the main queue for whoever owns the pager.
    std::weak_ptr<bool> aliveToken() const { return m_alive; }

private:
    Request m_request;
    quint64 m_start = 1;
    const std::size_t m_size = WelcomeNewNetRequest::kPageSize;
    WelcomeNewNetRequest::OperationPtr m_running;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

namespace welcome_local {

// Reads the store on the default global queue (counted) and hands the records to `done` on the
// main queue (counted) while `alive` holds.
template<typename List>
void readInBackground(std::function<List()> read, std::weak_ptr<bool> alive, std::function<void(const List&)> done)
{
    dispatch_async_counted(platform::DispatchQueue::global(), [read = std::move(read), alive, done = std::move(done)] {
        List records = read();
        dispatch_async_counted(platform::DispatchQueue::main(), [alive, done, records = std::move(records)] {
            if (alive.lock() && done)
                done(records);
        });
    });
}

// Writes the store on the default global queue (counted), so a logout waits for it.
inline void writeInBackground(std::function<void()> write)
{
    dispatch_async_counted(platform::DispatchQueue::global(), std::move(write));
}

} // namespace welcome_local
