// Asks an X window to close as a window manager does when its close box is clicked:
// a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW. Fails (status 1) when the
// window does not take part in that protocol, since a window manager would then kill it.
//
//   wm_delete_window WINDOW_ID
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Intern(xcb_connection_t* connection, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Whether the window lists `protocol` in its WM_PROTOCOLS property.
bool Speaks(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t protocols,
            xcb_atom_t protocol) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, protocols, XCB_ATOM_ATOM, 0, 64),
            nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == protocol)
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wm_delete_window WINDOW_ID\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "wm_delete_window: no X display\n");
        return 1;
    }
    const xcb_atom_t protocols = Intern(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = Intern(connection, "WM_DELETE_WINDOW");
    if (!Speaks(connection, window, protocols, deleteWindow)) {
        std::fprintf(stderr, "wm_delete_window: window %s does not take WM_DELETE_WINDOW\n",
                     argv[1]);
        xcb_disconnect(connection);
        return 1;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = deleteWindow;
    message.data.data32[1] = XCB_CURRENT_TIME;
    // Checked, so the server has delivered the message before the connection goes.
    Reply<xcb_generic_error_t> error(
        xcb_request_check(connection,
                          xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                 reinterpret_cast<const char*>(&message))),
        &std::free);
    if (error) {
        std::fprintf(stderr, "wm_delete_window: X error %d\n", error->error_code);
        xcb_disconnect(connection);
        return 1;
    }
    xcb_disconnect(connection);
    return 0;
}
