#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include "platform/Error.h"
#include "platform/DispatchQueue.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>

// What the picture, voice and file clients of the IM file server share.
namespace media_transfer {

// Every transfer gives up after this long without an answer.
constexpr double kTransferTimeoutSeconds = 120;

// The settings every file-server client shares: the 120-s time-out, and no cookie handling
// (each request sets its own session cookie, or none).
void configureClient(BaseHTTPRequestOperationManager& client);

// A client's delegate, held weakly and read from any thread.
template<typename Delegate>
class DelegateSlot {
public:
    std::shared_ptr<Delegate> get() const
    {
        std::lock_guard lock(m_mutex);
        return m_delegate.lock();
    }
    void set(std::weak_ptr<Delegate> delegate)
    {
        std::lock_guard lock(m_mutex);
        m_delegate = std::move(delegate);
    }

private:
    mutable std::mutex m_mutex;
    std::weak_ptr<Delegate> m_delegate; // guarded by m_mutex
};

// The base address of the configured file-server text ("https://" put in front of a bare host),
// without a trailing "/".
QString serverBase(const QString& domain);

// Sends "PHPSESSID=<sid>" as the only cookie.
BaseHTTPRequestOperationManager::HeaderBlock sessionCookie(const QString& sid);

// The reply's status code; 0 when no reply came.
int statusCode(const HTTPRequestOperation& operation);
// The "result" member of a JSON reply; none when the body is no JSON object or lacks it.
std::optional<qint64> replyResult(const HTTPRequestOperation& operation);
// Status 200, no error and "result" among the accepted values.
bool succeededWithResult(const HTTPRequestOperation& operation, std::initializer_list<qint64> accepted);

// Blocks the calling (background) thread for `delay` on the shared clock.
void waitOnClock(std::chrono::milliseconds delay);

// Sets a transfer's progress on the main queue, where the request layer reports progress too,
// so a value set at the end never lands before a report of the transfer that is still queued.
// The content is held weakly: a content gone meanwhile is not kept alive for it.
template<typename Content>
void setProgressOnMain(const std::shared_ptr<Content>& content, double value)
{
    platform::DispatchQueue::main()->async([weak = std::weak_ptr<Content>(content), value] {
        if (const std::shared_ptr<Content> strong = weak.lock())
            strong->progress.setValue(value);
    });
}

// One GET of `url` whose body replaces the file at `path` (atomically). On failure any file at
// `path` is removed (logged with `partialLine`, "%@" the path, then the error), so no partial
// file stays behind.
struct Download {
    BaseHTTPRequestOperationManager::OperationPtr operation;
    std::optional<platform::Error> error;
    bool saved = false;
    int status() const { return operation ? statusCode(*operation) : 0; }
    QString errorText() const { return error ? error->localizedDescription() : QString(); }
};
Download downloadToFile(BaseHTTPRequestOperationManager& client, const QString& url, const QString& path,
                        BaseHTTPRequestOperationManager::ProgressBlock progress, const char* partialLine);

// The size of the file at the path; 0 when there is none.
qint64 fileSizeAt(const QString& path);
// Writes the bytes to the path atomically; false when that failed.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace media_transfer
