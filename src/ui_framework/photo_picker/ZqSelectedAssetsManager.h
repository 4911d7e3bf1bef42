#pragma once

#include "ui_framework/assets/ZqAssetsLibrary.h"

#include "platform/NotificationCenter.h"

#include <QList>

#include <algorithm>
#include <functional>
#include <memory>

// What the last announcement of a photo selection said changed.
struct ZqSelectedAssetsChange {
    static constexpr qint64 kNone = 0;
    static constexpr qint64 kAdded = 1;
    static constexpr qint64 kRemoved = 2;
    // A choice past the maximum was refused; no assets.
    static constexpr qint64 kRefused = 3;

    qint64 kind = kNone;
    QList<ZqAsset> assets;
};

// The photos chosen so far in the multiple-photo picker and the picker's options, shared by the
// picker, its grid and its strips. They change the selection only through this object and learn
// of each change by observing it; each announcement says what was added or removed, so a view
// updates only the cells concerned. Assets are equal by URL, so one photo reached through two
// listings is chosen once; a chosen asset carries `selected`. One shared instance at a time,
// made by the picker and destroyed with it. Main thread only.
class ZqSelectedAssetsManager : public std::enable_shared_from_this<ZqSelectedAssetsManager> {
public:
    using Observer = std::function<void(const ZqSelectedAssetsChange& change)>;

    // The shared manager, made with an empty selection and every option off on first call.
    static std::shared_ptr<ZqSelectedAssetsManager> instance();
    // Releases the shared manager; the next instance() makes a new one.
    static void destroyInstance();

    ZqSelectedAssetsManager() = default;
    ZqSelectedAssetsManager(const ZqSelectedAssetsManager&) = delete;
    ZqSelectedAssetsManager& operator=(const ZqSelectedAssetsManager&) = delete;

    const QList<ZqAsset>& selectedAssets() const { return m_selectedAssets; }
    // The picker's pre-selection: replaces the selection without an announcement.
    void setSelectedAssets(const QList<ZqAsset>& assets);
    bool containsAsset(const ZqAsset& asset) const { return m_selectedAssets.contains(asset); }
    qsizetype count() const { return m_selectedAssets.size(); }

    // The last announced change; kept until the next one.
    const ZqSelectedAssetsChange& arrayChange() const { return m_arrayChange; }
    // Told of every announcement, after the selection changed, for as long as the token lives.
    [[nodiscard]] platform::ObserverToken observeSelectedAssets(Observer observer);

    // Adds an asset not chosen yet and announces it (kind 1); a chosen one changes nothing.
    void addAsset(const ZqAsset& asset);
    // Adds those not chosen yet, in order, and announces them together.
    void addAssets(const QList<ZqAsset>& assets);
    // Removes a chosen asset, or one that vanished from the library, and announces it (kind 2);
    // an unchosen asset still in the library changes nothing.
    void removeAsset(const ZqAsset& asset);
    // Removes those of the assets that vanished from the library and announces them together;
    // assets still in the library stay as they are, chosen or not.
    void removeAssets(const QList<ZqAsset>& assets);

    // Whether that many photos may be confirmed.
    bool validateNumberOfSelections(quint64 count) const;
    // Whether a choice bringing the selection to `count` is allowed; a refusal announces kind 3.
    bool validateMaximumNumberOfSelections(quint64 count);

    // Drops chosen photos that no longer exist. Returns at once: the library answers each
    // lookup later, and the missing photos leave the selection on the main queue once every
    // lookup has answered, one failed or a chosen asset had no URL.
    void assetsLibraryChanged();

    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }
    bool showsDoneButton() const { return m_showsDoneButton; }
    void setShowsDoneButton(bool shows) { m_showsDoneButton = shows; }
    bool showQuickSelectHeader() const { return m_showQuickSelectHeader; }
    void setShowQuickSelectHeader(bool shows) { m_showQuickSelectHeader = shows; }
    bool showSelectionsToolbar() const { return m_showSelectionsToolbar; }
    void setShowSelectionsToolbar(bool shows) { m_showSelectionsToolbar = shows; }
    quint64 minimumNumberOfSelection() const { return m_minimumNumberOfSelection; }
    void setMinimumNumberOfSelection(quint64 minimum) { m_minimumNumberOfSelection = minimum; }
    quint64 maximumNumberOfSelection() const { return m_maximumNumberOfSelection; }
    void setMaximumNumberOfSelection(quint64 maximum) { m_maximumNumberOfSelection = maximum; }

private:
    // At least one photo is always needed.
    quint64 effectiveMinimum() const { return std::max<quint64>(m_minimumNumberOfSelection, 1); }
    void announce(qint64 kind, const QList<ZqAsset>& assets);
    static bool vanished(const ZqAsset& asset);

    QList<ZqAsset> m_selectedAssets;
    ZqSelectedAssetsChange m_arrayChange;
    bool m_allowsMultipleSelection = false;
    bool m_showsDoneButton = false;
    bool m_showQuickSelectHeader = false;
    bool m_showSelectionsToolbar = false;
    quint64 m_minimumNumberOfSelection = 0;
    quint64 m_maximumNumberOfSelection = 0;
    const std::shared_ptr<platform::NotificationCenter> m_observers = platform::NotificationCenter::create();
};
