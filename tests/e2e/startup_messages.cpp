// Prints the startup notification messages that X clients send to the root window, one per
// line, as a launcher would see them ("remove: ID=..." when a started program's window shows).
// Prints "ready" once it listens, then runs until it is stopped.
//
//   startup_messages
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

xcb_atom_t Intern(xcb_connection_t* connection, const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "startup_messages: no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t begin = Intern(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = Intern(connection, "_NET_STARTUP_INFO");
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Checked, so that "ready" means the server has the mask.
    if (xcb_generic_error_t* error = xcb_request_check(
            connection,
            xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask))) {
        std::free(error);
        std::fprintf(stderr, "startup_messages: cannot listen on the root window\n");
        return 2;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    // A message arrives in pieces of 20 bytes, per sending window, up to a zero byte.
    std::map<xcb_window_t, std::string> partial;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message->format == 8 && (message->type == begin || message->type == more)) {
                std::string& text = partial[message->window];
                if (message->type == begin)
                    text.clear();
                const char* bytes = reinterpret_cast<const char*>(message->data.data8);
                const std::size_t length = strnlen(bytes, sizeof message->data.data8);
                text.append(bytes, length);
                if (length < sizeof message->data.data8) {
                    std::printf("%s\n", text.c_str());
                    std::fflush(stdout);
                    partial.erase(message->window);
                }
            }
        }
        std::free(event);
    }
    return 0;
}
