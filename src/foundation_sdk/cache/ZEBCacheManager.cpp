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
    return !selectsLocal(options) || m_localCache->setObject(object, key, error);
}

bool ZEBCacheManager::removeObjectForKey(const QString& key, ZEBCacheOptions options, platform::Error* error)
{
    return !selectsLocal(options) || m_localCache->removeObjectForKey(key, error);
}

bool ZEBCacheManager::removeAllObjectsWithOptions(ZEBCacheOptions options, platform::Error* error)
{
    return !selectsLocal(options) || m_localCache->removeAllObjectsWithError(error);
}

bool ZEBCacheManager::trimToDate(const QDateTime&, ZEBCacheOptions, platform::Error*)
{
    return true;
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

void ZEBCacheManager::report(const Block& completion)
{
    if (!completion)
        return;
    completionQueue()->async([self = shared_from_this(), completion] { completion(self, std::nullopt); });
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

void ZEBCacheManager::setObject(const QVariant& object, const QString& key, ZEBCacheOptions, ObjectBlock completion)
{
    runAsync([object, key, completion = std::move(completion)](const std::shared_ptr<ZEBCacheManager>& self) {
        self->report(completion, key, object, ZEBCacheType::None, std::nullopt);
    });
}

void ZEBCacheManager::setObject(const QVariant& object, const QString& key, ObjectBlock completion)
{
    setObject(object, key, kZEBCacheOptionsDefault, std::move(completion));
}

void ZEBCacheManager::removeObjectForKey(const QString& key, ZEBCacheOptions, ObjectBlock completion)
{
    runAsync([key, completion = std::move(completion)](const std::shared_ptr<ZEBCacheManager>& self) {
        self->report(completion, key, {}, ZEBCacheType::None, std::nullopt);
    });
}

void ZEBCacheManager::removeObjectForKey(const QString& key, ObjectBlock completion)
{
    removeObjectForKey(key, kZEBCacheOptionsDefault, std::move(completion));
}

void ZEBCacheManager::trimToDate(const QDateTime&, ZEBCacheOptions, Block completion)
{
    runAsync([completion = std::move(completion)](const std::shared_ptr<ZEBCacheManager>& self) {
        self->report(completion);
    });
}

void ZEBCacheManager::trimToDate(const QDateTime& date, Block completion)
{
    trimToDate(date, kZEBCacheOptionsDefault, std::move(completion));
}

void ZEBCacheManager::removeAllObjectsWithOptions(ZEBCacheOptions, Block completion)
{
    runAsync([completion = std::move(completion)](const std::shared_ptr<ZEBCacheManager>& self) {
        self->report(completion);
    });
}

void ZEBCacheManager::removeAllObjectsWithCompletion(Block completion)
{
    removeAllObjectsWithOptions(kZEBCacheOptionsDefault, std::move(completion));
}
