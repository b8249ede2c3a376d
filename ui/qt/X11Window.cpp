/*
 * Wraps a few xcb requests on the connection Qt already holds. The other functions start from
 * Connection and take its null as the sign to do nothing, so callers need no platform check.
 * Requests are only queued until something flushes them.
 */
#include "ui/qt/X11Window.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <map>
#include <string>

namespace trelvane::X11Window {

xcb_connection_t* Connection() {
    // Offscreen has an X11 side too, without a display behind it.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

void Flush() {
    if (xcb_connection_t* connection = Connection()) {
        xcb_flush(connection);
    }
}

xcb_atom_t Atom(const char* name) {
    static std::map<std::string, xcb_atom_t> known;
    const auto found = known.find(name);
    if (found != known.end()) {
        return found->second;
    }
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) {
        return XCB_ATOM_NONE;
    }
    // The 0 lets the server create an atom that does not exist yet. Waiting for the reply costs a
    // round trip, hence the map; a failure is not stored, so the next call asks again.
    const std::string key(name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(key.size()), key.c_str()),
        nullptr);
    if (reply == nullptr) {
        return XCB_ATOM_NONE;
    }
    const xcb_atom_t atom = reply->atom;
    // xcb hands the reply over as malloc memory that the caller frees.
    std::free(reply);
    known.emplace(key, atom);
    return atom;
}

void SetProperty(const QWidget& window, xcb_atom_t property, xcb_atom_t type, std::uint8_t format,
                 std::uint32_t count, const void* data) {
    xcb_connection_t* connection = Connection();
    // internalWinId, unlike winId, does not force a native window into being.
    if (connection == nullptr || window.internalWinId() == 0 || property == XCB_ATOM_NONE ||
        type == XCB_ATOM_NONE) {
        return;
    }
    // count is in units of format bits, not bytes: format 32 with count 2 reads 8 bytes from data.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.internalWinId()), property, type, format,
                        count, data);
}

} // namespace trelvane::X11Window
