#include "MappedWindows.h"

#include <QFile>

#include <poll.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template<typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

// The parent of a process, from /proc; nothing once it is gone.
std::optional<qint64> parentOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "pid (name) state ppid ...": the name may hold spaces and parentheses, so read after the last ')'.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    bool ok = false;
    const qint64 parent = fields.value(1).toLongLong(&ok);
    return ok ? std::optional<qint64>(parent) : std::nullopt;
}

bool isOrDescendsFrom(qint64 pid, qint64 ancestor)
{
    for (std::optional<qint64> current = pid; current && *current > 1; current = parentOf(*current)) {
        if (*current == ancestor)
            return true;
    }
    return false;
}

} // namespace

MappedWindows::MappedWindows(const QByteArray& display)
{
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    // Without a window manager every top-level window is a child of the root, so its mapping is
    // a structure change under the root.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    const char name[] = "_NET_WM_PID";
    const XcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, sizeof name - 1, name), nullptr));
    m_pidAtom = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    xcb_flush(m_connection);
}

MappedWindows::~MappedWindows()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

void MappedWindows::forget()
{
    while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(m_connection)}) {
    }
}

std::optional<qint64> MappedWindows::waitForWindowOf(qint64 pid, const QElapsedTimer& clock, int patienceMs)
{
    pollfd display{xcb_get_file_descriptor(m_connection), POLLIN, 0};
    while (clock.elapsed() < patienceMs && !xcb_connection_has_error(m_connection)) {
        XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(m_connection)};
        if (!event) {
            poll(&display, 1, 100);
            continue;
        }
        const qint64 receivedNs = clock.nsecsElapsed();
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
            continue;
        const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
        const std::optional<qint64> owner = processOf(mapped->window);
        if (owner && isOrDescendsFrom(*owner, pid))
            return receivedNs;
    }
    return std::nullopt;
}

std::optional<qint64> MappedWindows::processOf(unsigned window) const
{
    const XcbReply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) < 4)
        return std::nullopt;
    return *static_cast<const uint32_t*>(xcb_get_property_value(property.get()));
}
