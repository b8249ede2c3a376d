#pragma once

#include <QWidget>

#include <cstdint>

#include <xcb/xcb.h>

// The few X11 calls Qt does not make for us. Each does nothing off the xcb platform.
namespace trelvane::X11Window {

// The program's X connection, or null when it does not run on xcb.
xcb_connection_t* Connection();

// Sends the requests waiting in the connection now rather than when Qt next waits.
void Flush();

// The atom of name, looked up on the server once and remembered; XCB_ATOM_NONE without X.
xcb_atom_t Atom(const char* name);

// Replaces a property of window's native window; nothing while it has none.
void SetProperty(const QWidget& window, xcb_atom_t property, xcb_atom_t type, std::uint8_t format,
                 std::uint32_t count, const void* data);

} // namespace trelvane::X11Window
