#include "ui_framework/photo_picker/ZqSelectedAssetsManager.h"

#include "platform/DispatchQueue.h"

#include <utility>

namespace {

const QString kSelectedAssetsChanged = QStringLiteral("selectedAssets");

std::shared_ptr<ZqSelectedAssetsManager>& sharedManager()
{
    static std::shared_ptr<ZqSelectedAssetsManager> manager;
    return manager;
}

ZqAsset markedSelected(ZqAsset asset, bool selected)
{
    asset.selected = selected;
    return asset;
}

} // namespace

std::shared_ptr<ZqSelectedAssetsManager> ZqSelectedAssetsManager::instance()
{
    std::shared_ptr<ZqSelectedAssetsManager>& manager = sharedManager();
    if (!manager)
        manager = std::make_shared<ZqSelectedAssetsManager>();
    return manager;
}

void ZqSelectedAssetsManager::destroyInstance()
{
    sharedManager().reset();
}

void ZqSelectedAssetsManager::setSelectedAssets(const QList<ZqAsset>& assets)
{
    m_selectedAssets.clear();
    for (const ZqAsset& asset : assets)
        if (!m_selectedAssets.contains(asset))
            m_selectedAssets << markedSelected(asset, true);
}

platform::ObserverToken ZqSelectedAssetsManager::observeSelectedAssets(Observer observer)
{
    return m_observers->addObserver(kSelectedAssetsChanged, [observer = std::move(observer)](const platform::Notification& note) {
        observer(*std::any_cast<const ZqSelectedAssetsChange*>(note.object));
    });
}

void ZqSelectedAssetsManager::announce(qint64 kind, const QList<ZqAsset>& assets)
{
    m_arrayChange = ZqSelectedAssetsChange{kind, assets};
    // Observers may change the selection again; they are told of this change from a copy.
    const ZqSelectedAssetsChange change = m_arrayChange;
    m_observers->post(kSelectedAssetsChanged, &change);
}

void ZqSelectedAssetsManager::addAsset(const ZqAsset& asset)
{
    addAssets({asset});
}

void ZqSelectedAssetsManager::addAssets(const QList<ZqAsset>& assets)
{
    QList<ZqAsset> added;
    for (const ZqAsset& asset : assets) {
        if (m_selectedAssets.contains(asset))
            continue;
        m_selectedAssets << markedSelected(asset, true);
        added << m_selectedAssets.last();
    }
    if (!added.isEmpty())
        announce(ZqSelectedAssetsChange::kAdded, added);
}

void ZqSelectedAssetsManager::removeAsset(const ZqAsset& asset)
{
    if (!m_selectedAssets.contains(asset) && !vanished(asset))
        return;
    m_selectedAssets.removeAll(asset);
    announce(ZqSelectedAssetsChange::kRemoved, {markedSelected(asset, false)});
}

void ZqSelectedAssetsManager::removeAssets(const QList<ZqAsset>& assets)
{
    QList<ZqAsset> removed;
    for (const ZqAsset& asset : assets) {
        if (!vanished(asset) || removed.contains(asset))
            continue;
        m_selectedAssets.removeAll(asset);
        removed << markedSelected(asset, false);
    }
    if (!removed.isEmpty())
        announce(ZqSelectedAssetsChange::kRemoved, removed);
}

bool ZqSelectedAssetsManager::validateNumberOfSelections(quint64 count) const
{
    const quint64 minimum = effectiveMinimum();
    if (m_maximumNumberOfSelection < minimum)
        return count >= minimum; // no upper limit
    return minimum <= count && count <= m_maximumNumberOfSelection;
}

bool ZqSelectedAssetsManager::validateMaximumNumberOfSelections(quint64 count)
{
    if (m_maximumNumberOfSelection < effectiveMinimum() || m_maximumNumberOfSelection >= count)
        return true;
    announce(ZqSelectedAssetsChange::kRefused, {});
    return false;
}

bool ZqSelectedAssetsManager::vanished(const ZqAsset& asset)
{
    return asset.url.isEmpty() || !ZqAssetsLibrary::containsAssetForURL(asset.url);
}

void ZqSelectedAssetsManager::assetsLibraryChanged()
{
    // The lookups answer on the main queue; the first answer that ends the wait removes the
    // photos not found by then, and later answers change nothing.
    struct Wait {
        QList<ZqAsset> chosen;
        QList<ZqAsset> found;
        qsizetype answers = 0;
        bool ended = false;
    };
    auto wait = std::make_shared<Wait>();
    wait->chosen = m_selectedAssets;
    const auto end = [wait, manager = weak_from_this()] {
        if (std::exchange(wait->ended, true))
            return;
        QList<ZqAsset> missing;
        for (const ZqAsset& asset : std::as_const(wait->chosen))
            if (!wait->found.contains(asset))
                missing << asset;
        platform::DispatchQueue::main()->async([manager, missing] {
            if (const auto self = manager.lock())
                self->removeAssets(missing);
        });
    };
    if (wait->chosen.isEmpty()) {
        end();
        return;
    }
    for (const ZqAsset& asset : std::as_const(wait->chosen)) {
        if (asset.url.isEmpty()) {
            end();
            return;
        }
        ZqAssetsLibrary::assetForURL(asset.url, [wait, end](const std::optional<ZqAsset>& found, const platform::Error& error) {
            if (wait->ended)
                return;
            if (error.code != 0) {
                end();
                return;
            }
            if (found)
                wait->found << *found;
            if (++wait->answers == wait->chosen.size())
                end();
        });
    }
}
