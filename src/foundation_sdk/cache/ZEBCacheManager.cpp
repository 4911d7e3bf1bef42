#include "foundation_sdk/cache/ZEBCacheManager.h"

#include "foundation_sdk/cache/ZEBFileCache.h"
#include "foundation_sdk/cache/ZEBMemoryCache.h"
#include "foundation_sdk/system/ZEBSandbox.h"

#include "platform/Bundle.h"
#include "platform/SoftAssert.h"

namespace {

bool selectsLocal(ZEBCacheOptions options)
{
    return (options & kZEBCacheOptionLocal) != 0;
}

// The error of a failed operation for its block; none when it succeeded.
std::optional<platform::Error> failure(bool succeeded, const platform::Error& error)
{
    return succeeded ? std::nullopt : std::optional(error);
}

} // namespace

ZEBCacheManager::ZEBCacheManager(const QString& nameSpace, const QString& rootPath)
    : m_memoryCache(std::make_shared<ZEBMemoryCache>(nameSpace))
    , m_localCache(std::make_shared<ZEBFileCache>(nameSpace, rootPath.isEmpty() ? zeb_cachesDirectory() : rootPath))
    , m_asyncOperationQueue(platform::DispatchQueue::createSerial(QStringLiteral("zeb.foundation.ZEBCacheManager.Operation")))
{
}

ZEBCacheManager::~ZEBCacheManager() = default;

std::shared_ptr<ZEBCacheManager> ZEBCacheManager::sharedInstance()
{
    static const auto manager = std::make_shared<ZEBCacheManager>();
    return manager;
}

platform::DispatchQueuePtr ZEBCacheManager::completionQueue() const
{
    std::lock_guard lock(m_completionQueueMutex);
    return m_completionQueue ? m_completionQueue : platform::DispatchQueue::main();
}

void ZEBCacheManager::setCompletionQueue(platform::DispatchQueuePtr queue)
{
    std::lock_guard lock(m_completionQueueMutex);
    m_completionQueue = std::move(queue);
}

bool ZEBCacheManager::hasObjectForKey(const QString& key, ZEBCacheOptions options)
{
    return selectsLocal(options) && m_localCache->hasObjectForKey(key);
}

QVariant ZEBCacheManager::objectForKey(const QString& key, ZEBCacheOptions options, platform::Error* error)
{
    return selectsLocal(options) ? m_localCache->objectForKey(key, error) : QVariant();
}

bool ZEBCacheManager::setObject(const QVariant& object, const QString& key, ZEBCacheOptions options,
                                platform::Error* error)
{
    if (!selectsLocal(options))
        return true;
    if (!m_localCache->setObject(object, key, error)) {
        // The local cache keeps what it held: an older memory copy must not answer for it.
        m_memoryCache->removeObjectForKey(key);
        return false;
    }
    m_memoryCache->setObject(object, key);
    return true;
}

bool ZEBCacheManager::removeObjectForKey(const QString& key, ZEBCacheOptions options, platform::Error* error)
{
    if (!selectsLocal(options))
        return true;
    m_memoryCache->removeObjectForKey(key);
    return m_localCache->removeObjectForKey(key, error);
}

bool ZEBCacheManager::removeAllObjectsWithOptions(ZEBCacheOptions options, platform::Error* error)
{
    if (!selectsLocal(options))
        return true;
    m_memoryCache->removeAllObjectsWithError();
    return m_localCache->removeAllObjectsWithError(error);
}

bool ZEBCacheManager::trimToDate(const QDateTime&, ZEBCacheOptions options, platform::Error* error)
{
    if (!selectsLocal(options))
        return true;
    // The entries keep no date of their last use, so there is nothing to trim by; saying so
    // beats answering that it was done.
    if (error)
        *error = platform::Error::make(kZEBCacheErrorDomain, kZEBCacheErrorNotImplemented,
                                       QStringLiteral("trimming a cache to a date is not supported"));
    return false;
}

void ZEBCacheManager::runAsync(std::function<void(const std::shared_ptr<ZEBCacheManager>&)> work)
{
    std::weak_ptr<ZEBCacheManager> weakSelf = weak_from_this();
    if (!TV_ASSERT(!weakSelf.expired()))
        return;
    m_asyncOperationQueue->async([weakSelf = std::move(weakSelf), work = std::move(work)] {
        if (const auto self = weakSelf.lock())
            work(self);
    });
}

void ZEBCacheManager::report(const ObjectBlock& completion, const QString& key, const QVariant& object,
                             ZEBCacheType type, const std::optional<platform::Error>& error)
{
    if (!completion)
        return;
    completionQueue()->async([self = shared_from_this(), completion, key, object, type, error] {
        completion(self, key, object, type, error);
    });
}

void ZEBCacheManager::report(const Block& completion, const std::optional<platform::Error>& error)
{
    if (!completion)
        return;
    completionQueue()->async([self = shared_from_this(), completion, error] { completion(self, error); });
}

void ZEBCacheManager::objectForKey(const QString& key, ObjectBlock completion)
{
    runAsync([key, completion = std::move(completion)](const std::shared_ptr<ZEBCacheManager>& self) {
        const QVariant inMemory = self->m_memoryCache->objectForKey(key);
        if (inMemory.isValid()) {
            self->report(completion, key, inMemory, ZEBCacheType::Memory, std::nullopt);
            return;
        }
        platform::Error error;
        const QVariant local = self->m_localCache->objectForKey(key, &error);
        const bool failed = !error.domain.isEmpty();
        if (local.isValid()) {
            self->report(completion, key, local, ZEBCacheType::Local,
                         failed ? std::optional(error) : std::nullopt);
            return;
        }
        self->report(completion, key, {}, ZEBCacheType::None,
                     failed ? error
                            : platform::Error::make(kZEBCacheManagerErrorDomain, kZEBCacheManagerNotFound,
                                                    platform::localizedString(QStringLiteral("query object failed(not found)"))));
    });
}

void ZEBCacheManager::setObject(const QVariant& object, const QString& key, ZEBCacheOptions options,
                                ObjectBlock completion)
{
    runAsync([object, key, options, completion = std::move(completion)](const std::shared_ptr<ZEBCacheManager>& self) {
        platform::Error error;
        const bool stored = self->setObject(object, key, options, &error);
        self->report(completion, key, stored ? object : QVariant(), ZEBCacheType::None, failure(stored, error));
    });
}

void ZEBCacheManager::setObject(const QVariant& object, const QString& key, ObjectBlock completion)
{
    setObject(object, key, kZEBCacheOptionsDefault, std::move(completion));
}

void ZEBCacheManager::removeObjectForKey(const QString& key, ZEBCacheOptions options, ObjectBlock completion)
{
    runAsync([key, options, completion = std::move(completion)](const std::shared_ptr<ZEBCacheManager>& self) {
        platform::Error error;
        const bool removed = self->removeObjectForKey(key, options, &error);
        self->report(completion, key, {}, ZEBCacheType::None, failure(removed, error));
    });
}

void ZEBCacheManager::removeObjectForKey(const QString& key, ObjectBlock completion)
{
    removeObjectForKey(key, kZEBCacheOptionsDefault, std::move(completion));
}

void ZEBCacheManager::trimToDate(const QDateTime& date, ZEBCacheOptions options, Block completion)
{
    runAsync([date, options, completion = std::move(completion)](const std::shared_ptr<ZEBCacheManager>& self) {
        platform::Error error;
        const bool trimmed = self->trimToDate(date, options, &error);
        self->report(completion, failure(trimmed, error));
    });
}

void ZEBCacheManager::trimToDate(const QDateTime& date, Block completion)
{
    trimToDate(date, kZEBCacheOptionsDefault, std::move(completion));
}

void ZEBCacheManager::removeAllObjectsWithOptions(ZEBCacheOptions options, Block completion)
{
    runAsync([options, completion = std::move(completion)](const std::shared_ptr<ZEBCacheManager>& self) {
        platform::Error error;
        const bool removed = self->removeAllObjectsWithOptions(options, &error);
        self->report(completion, failure(removed, error));
    });
}

void ZEBCacheManager::removeAllObjectsWithCompletion(Block completion)
{
    removeAllObjectsWithOptions(kZEBCacheOptionsDefault, std::move(completion));
}
