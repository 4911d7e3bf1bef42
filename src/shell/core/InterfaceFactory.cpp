#include "shell/core/InterfaceFactory.h"

#include <algorithm>

namespace {

std::mutex g_factoryMutex;
std::unique_ptr<InterfaceFactory> g_factory; // guarded by g_factoryMutex; lives for the process

} // namespace

InterfaceFactory::~InterfaceFactory() = default;

InterfaceFactory& InterfaceFactory::factory()
{
    std::lock_guard lock(g_factoryMutex);
    if (!g_factory)
        g_factory.reset(new InterfaceFactory);
    return *g_factory;
}

bool InterfaceFactory::installFactory(std::unique_ptr<InterfaceFactory> subclass)
{
    std::lock_guard lock(g_factoryMutex);
    if (g_factory || !subclass)
        return false;
    g_factory = std::move(subclass);
    return true;
}

InterfaceFactory* InterfaceFactory::existingFactory()
{
    std::lock_guard lock(g_factoryMutex);
    return g_factory.get();
}

InterfaceFactory::Entry* InterfaceFactory::entryLocked(const QString& accessor)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& entry) { return entry.accessor == accessor; });
    return it == m_entries.end() ? nullptr : &*it;
}

void InterfaceFactory::registerCreator(const QString& accessor, Creator creator)
{
    std::lock_guard lock(m_mutex);
    if (Entry* entry = entryLocked(accessor))
        entry->creator = std::move(creator);
    else
        m_entries.push_back({accessor, std::move(creator), nullptr});
}

void InterfaceFactory::registerDefaultCreator(const QString& accessor, Creator creator)
{
    std::lock_guard lock(m_mutex);
    Entry* entry = entryLocked(accessor);
    if (!entry)
        m_entries.push_back({accessor, std::move(creator), nullptr});
    else if (!entry->creator)
        entry->creator = std::move(creator);
}

std::shared_ptr<BaseInterface> InterfaceFactory::interfaceFor(const QString& accessor)
{
    std::lock_guard lock(m_mutex);
    Entry* entry = entryLocked(accessor);
    if (!entry)
        return nullptr;
    if (entry->instance || !entry->creator)
        return entry->instance;
    // The creator may register or reach other accessors, which can grow m_entries and move
    // this entry: work on a copy of the creator and look the entry up again afterwards.
    const Creator creator = entry->creator;
    std::shared_ptr<BaseInterface> created = creator();
    entry = entryLocked(accessor);
    if (entry->instance) // made by a nested access while the creator ran
        return entry->instance;
    if (!created)
        return nullptr;
    entry->instance = created;
    if (!m_created.contains(created))
        m_created.append(created);
    return created;
}

QList<std::shared_ptr<BaseInterface>> InterfaceFactory::interfaces() const
{
    std::lock_guard lock(m_mutex);
    return m_created;
}

InterfaceFactory::Snapshot InterfaceFactory::snapshot() const
{
    std::lock_guard lock(m_mutex);
    Snapshot snapshot;
    snapshot.m_entries = m_entries;
    snapshot.m_created = m_created;
    return snapshot;
}

QList<std::shared_ptr<BaseInterface>> InterfaceFactory::restore(const Snapshot& snapshot)
{
    std::lock_guard lock(m_mutex);
    QList<std::shared_ptr<BaseInterface>> createdSince;
    for (auto it = m_created.crbegin(); it != m_created.crend(); ++it) {
        if (!snapshot.m_created.contains(*it))
            createdSince.append(*it);
    }
    m_entries = snapshot.m_entries;
    m_created = snapshot.m_created;
    return createdSince;
}
