// Drops text or a file on the window under a point of the screen as another program (a
// browser, a file manager) does, by the XDND protocol: enter, position, drop, and the data
// served when the target asks for it. Exits 0 when the target took the drop, 1 when it
// refused it or did not answer within 5 s.
//
//   xdnd_drop X Y text TEXT
//   xdnd_drop X Y file PATH
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

// xcb hands out replies, errors and events as malloc'd memory that the caller must release, so the
// deleter is std::free. A null result is fine: unique_ptr then never calls the deleter.
template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Shared by the helpers below; main sets it before it calls the first of them.
xcb_connection_t* connection = nullptr;

// The 0 for only_if_exists makes the server create a name it does not know yet, so XCB_ATOM_NONE
// comes back only when the request itself failed. Each call waits for one round trip.
xcb_atom_t Intern(const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Asks for a single 32-bit unit, since only the reply's type matters. A missing property still
// gets a reply, with type None; a failed request gets none. Both count as false.
bool HasProperty(xcb_window_t window, xcb_atom_t property) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ANY, 0, 1),
            nullptr),
        &std::free);
    return reply && reply->type != XCB_ATOM_NONE;
}

// The window under (x, y) of the root that takes part in XDND: the deepest one with XdndAware
// on the way down.
xcb_window_t AwareWindowAt(xcb_window_t root, int x, int y, xcb_atom_t aware) {
    xcb_window_t found = XCB_WINDOW_NONE;
    xcb_window_t window = root;
    // Each round asks which child of `window` contains the point and steps into it; a window
    // without such a child ends the walk. A deeper match replaces a shallower one, so with an
    // unmarked frame, a marked window and a marked child inside it, the child is found. The root
    // itself never counts, and 32 bounds the depth.
    for (int depth = 0; depth < 32 && window != XCB_WINDOW_NONE; ++depth) {
        if (window != root && HasProperty(window, aware))
            found = window;
        Reply<xcb_translate_coordinates_reply_t> reply(
            xcb_translate_coordinates_reply(
                connection,
                xcb_translate_coordinates(connection, root, window, static_cast<int16_t>(x),
                                          static_cast<int16_t>(y)),
                nullptr),
            &std::free);
        // No reply means the window went away during the walk; the match found so far stands.
        if (!reply)
            break;
        window = reply->child;
    }
    return found;
}

// With an empty event mask the server delivers the message to the client that created `to`. The
// flush is needed because main's loop only polls, which does not push out buffered requests.
void Send(xcb_window_t to, xcb_atom_t type, std::uint32_t d0, std::uint32_t d1, std::uint32_t d2,
          std::uint32_t d3, std::uint32_t d4) {
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = to;
    event.type = type;
    event.data.data32[0] = d0;
    event.data.data32[1] = d1;
    event.data.data32[2] = d2;
    event.data.data32[3] = d3;
    event.data.data32[4] = d4;
    xcb_send_event(connection, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<char*>(&event));
    xcb_flush(connection);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 5 || (std::strcmp(argv[3], "text") != 0 && std::strcmp(argv[3], "file") != 0)) {
        std::fprintf(stderr, "usage: xdnd_drop X Y text TEXT | xdnd_drop X Y file PATH\n");
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const bool file = std::strcmp(argv[3], "file") == 0;
    const std::string data = file ? "file://" + std::string(argv[4]) + "\r\n" : argv[4];

    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "xdnd_drop: no X display\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t aware = Intern("XdndAware");
    const xcb_atom_t selection = Intern("XdndSelection");
    const xcb_atom_t enter = Intern("XdndEnter");
    const xcb_atom_t position = Intern("XdndPosition");
    const xcb_atom_t status = Intern("XdndStatus");
    const xcb_atom_t drop = Intern("XdndDrop");
    const xcb_atom_t leave = Intern("XdndLeave");
    const xcb_atom_t finished = Intern("XdndFinished");
    const xcb_atom_t copy = Intern("XdndActionCopy");
    const std::vector<xcb_atom_t> types =
        file ? std::vector<xcb_atom_t>{Intern("text/uri-list")}
             : std::vector<xcb_atom_t>{Intern("text/plain;charset=utf-8"), Intern("UTF8_STRING"),
                                       Intern("text/plain")};

    // Never mapped, so it does not show or cover the target. It owns the selection and is the
    // address for the target's answers.
    const xcb_window_t source = xcb_generate_id(connection);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, source, screen->root, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    // Ownership comes before the enter message, because a target may ask for the data while the
    // drag still hovers.
    xcb_set_selection_owner(connection, source, selection, XCB_CURRENT_TIME);
    const xcb_window_t target = AwareWindowAt(screen->root, x, y, aware);
    if (target == XCB_WINDOW_NONE) {
        std::fprintf(stderr, "xdnd_drop: no XDND window at %d,%d\n", x, y);
        return 1;
    }
    // The top byte of the second word is the protocol version, 5; bit 0 would announce a longer
    // type list kept elsewhere. Up to three types fit in the message itself: text fills all three
    // slots, a file fills one and leaves two zeros.
    Send(target, enter, source, (5u << 24) | (types.size() > 3 ? 1u : 0u), types[0],
         types.size() > 1 ? types[1] : 0, types.size() > 2 ? types[2] : 0);
    // Root coordinates share one word, x in the upper half: 100,200 is sent as 0x006400C8.
    Send(target, position, source, 0,
         (static_cast<std::uint32_t>(x) << 16) | static_cast<std::uint32_t>(y), XCB_CURRENT_TIME,
         copy);

    bool accepted = false;
    bool dropped = false;
    // One limit for the whole exchange, not for each answer; the steady clock keeps it independent
    // of changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        // Polling instead of waiting lets the loop check the deadline while the target is silent;
        // the 10 ms pause below keeps that from spinning.
        Reply<xcb_generic_event_t> event(xcb_poll_for_event(connection), &std::free);
        if (!event) {
            if (xcb_connection_has_error(connection))
                return 1;
            struct timespec pause = {0, 10'000'000};
            nanosleep(&pause, nullptr);
            continue;
        }
        // The top bit marks events sent by another client, as the target's answers are, and has to
        // be masked off before comparing.
        const int type = event->response_type & 0x7F;
        if (type == XCB_SELECTION_REQUEST) {
            // The target asks for the data, in one of the types offered.
            const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event.get());
            // Older requestors may name no property; by convention the target atom then serves as
            // the property name.
            xcb_atom_t property =
                request->property == XCB_ATOM_NONE ? request->target : request->property;
            bool offered = false;
            for (xcb_atom_t t : types)
                offered = offered || t == request->target;
            if (offered) {
                // The data must be on the requestor's window before the notification below tells
                // it to read.
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor, property,
                                    request->target, 8, static_cast<std::uint32_t>(data.size()),
                                    data.data());
            } else {
                // A notification without a property is how a selection owner refuses a conversion.
                property = XCB_ATOM_NONE;
            }
            // Sent for refusals as well, since the requestor waits for this answer. It repeats the
            // request's fields so that the requestor can match the two.
            xcb_selection_notify_event_t notify = {};
            notify.response_type = XCB_SELECTION_NOTIFY;
            notify.time = request->time;
            notify.requestor = request->requestor;
            notify.selection = request->selection;
            notify.target = request->target;
            notify.property = property;
            xcb_send_event(connection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<char*>(&notify));
            xcb_flush(connection);
        } else if (type == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event.get());
            // A target may send several status messages; after the drop they are ignored, so the
            // drop goes out once.
            if (message->type == status && !dropped) {
                accepted = (message->data.data32[1] & 1) != 0;
                if (!accepted) {
                    // Ends the drag for the target, which would otherwise still regard it as
                    // hovering.
                    Send(target, leave, source, 0, 0, 0, 0);
                    return 1;
                }
                // The loop goes on after the drop, because the target may only now request the
                // data and reports its result last.
                dropped = true;
                Send(target, drop, source, 0, XCB_CURRENT_TIME, 0, 0);
            } else if (message->type == finished) {
                // Version 5: whether the target took the drop.
                return (message->data.data32[1] & 1) != 0 ? 0 : 1;
            }
        }
    }
    // Reached when either the status or the final report is missing at the deadline, even if the
    // data was already served.
    std::fprintf(stderr, "xdnd_drop: no answer from the target\n");
    return 1;
}
