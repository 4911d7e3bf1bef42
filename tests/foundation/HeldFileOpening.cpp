#include "HeldFileOpening.h"

#include <sqlite3.h>

#include <cstdlib>

namespace {

// SQLite's default layer, which the holding one forwards to. Connections opened through the
// holding layer keep calling it after the test has let it go, so it forwards for good.
sqlite3_vfs* g_heldOpeningRealLayer = nullptr;
sqlite3_vfs g_holdingLayer{};
std::atomic<HeldFileOpening*> g_installedHold{nullptr};

} // namespace

HeldFileOpening::HeldFileOpening(QString nameEnding)
    : m_nameEnding(std::move(nameEnding))
{
    if (!g_heldOpeningRealLayer) {
        g_heldOpeningRealLayer = sqlite3_vfs_find(nullptr);
        if (!g_heldOpeningRealLayer)
            std::abort(); // a test set-up fault: no layer to wrap
        g_holdingLayer = *g_heldOpeningRealLayer;
        g_holdingLayer.zName = "held-file-opening";
        g_holdingLayer.pNext = nullptr;
        g_holdingLayer.xOpen = &HeldFileOpening::open;
    }
    HeldFileOpening* none = nullptr;
    if (!g_installedHold.compare_exchange_strong(none, this))
        std::abort(); // a test set-up fault: two at once
    sqlite3_vfs_register(&g_holdingLayer, 1);
}

HeldFileOpening::~HeldFileOpening()
{
    sqlite3_vfs_register(g_heldOpeningRealLayer, 1);
    sqlite3_vfs_unregister(&g_holdingLayer);
    g_installedHold = nullptr;
}

int HeldFileOpening::open(sqlite3_vfs* /*vfs*/, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    // The real layer's files find their locking style through its own application data.
    const int rc = g_heldOpeningRealLayer->xOpen(g_heldOpeningRealLayer, name, file, flags, outFlags);
    HeldFileOpening* self = g_installedHold.load();
    if (rc == SQLITE_OK && self && name && QString::fromUtf8(name).endsWith(self->m_nameEnding)
        && self->m_armed.exchange(false)) {
        self->m_holding = true;
        self->m_release.acquire();
        self->m_holding = false;
    }
    return rc;
}
