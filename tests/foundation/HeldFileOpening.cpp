#include "HeldFileOpening.h"

#include <sqlite3.h>

#include <cstdlib>
#include <memory>

namespace {

HeldFileOpening* g_installedHold = nullptr; // the one installed; set and cleared on the test's thread
sqlite3_vfs g_holdingLayer{};

} // namespace

HeldFileOpening::HeldFileOpening(QString nameEnding)
    : m_nameEnding(std::move(nameEnding))
    , m_real(sqlite3_vfs_find(nullptr))
{
    if (!m_real || g_installedHold)
        std::abort(); // a test set-up fault: no layer to wrap, or two at once
    g_installedHold = this;
    g_holdingLayer = *m_real;
    g_holdingLayer.zName = "held-file-opening";
    g_holdingLayer.pNext = nullptr;
    g_holdingLayer.xOpen = &HeldFileOpening::open;
    sqlite3_vfs_register(&g_holdingLayer, 1);
}

HeldFileOpening::~HeldFileOpening()
{
    sqlite3_vfs_register(m_real, 1);
    sqlite3_vfs_unregister(&g_holdingLayer);
    g_installedHold = nullptr;
}

int HeldFileOpening::open(sqlite3_vfs* /*vfs*/, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    HeldFileOpening* self = g_installedHold;
    // The real layer's files find their locking style through its own application data.
    const int rc = self->m_real->xOpen(self->m_real, name, file, flags, outFlags);
    if (rc == SQLITE_OK && name && QString::fromUtf8(name).endsWith(self->m_nameEnding) && self->m_armed.exchange(false)) {
        self->m_holding = true;
        self->m_release.acquire();
        self->m_holding = false;
    }
    return rc;
}
