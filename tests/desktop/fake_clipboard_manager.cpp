// A minimal X11 clipboard manager for the clipboard end-to-end test. It owns the
// CLIPBOARD_MANAGER selection; when a program that is ending asks it to save the
// clipboard (target SAVE_TARGETS), it fetches the clipboard text, takes the clipboard
// over and serves that text until it is stopped. Prints "ready" once it is the manager.
// With --hang it is a manager that never answers: it owns the selection and reads no event.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

// Works as a single event loop over one X connection and one window, which both owns the
// selections and receives the fetched text. A save request makes main call FetchText, take over
// the clipboard and only then answer through Notify, so the asking program can end once it has the
// answer. From then on requests for the clipboard are served from the stored text until another
// program takes the selection. Every request that reaches the loop gets an answer, if only a
// refusal.
constexpr xcb_atom_t kNone = XCB_ATOM_NONE;

// Replies and events from xcb are allocated with malloc and belong to the caller, hence free as
// the deleter.
template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* connection = nullptr;
xcb_window_t window = XCB_WINDOW_NONE;

xcb_atom_t Intern(const char* name) {
    // The 0 has the server create the atom if no program has used the name yet; without a reply
    // the result is kNone.
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : kNone;
}

// Tells the requestor that its data is in the given property; kNone as the property means the
// request was refused.
void Notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
    // The notify structure is shorter than that, so sending it directly would read past its end.
    char buffer[32] = {};  // events are sent as 32 bytes
    auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(buffer);
    notify->response_type = XCB_SELECTION_NOTIFY;
    notify->time = request.time;
    notify->requestor = request.requestor;
    notify->selection = request.selection;
    notify->target = request.target;
    notify->property = property;
    // With an empty event mask the event goes to the client that created the requestor window.
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, buffer);
    xcb_flush(connection);
}

// Asks the clipboard owner for its text and waits for the answer.
bool FetchText(xcb_atom_t clipboard, xcb_atom_t utf8, xcb_atom_t property, xcb_timestamp_t time,
               std::string& text) {
    // The owner writes the text into the property on this window and then sends a SelectionNotify;
    // the flush is needed because requests otherwise wait in the output buffer.
    xcb_convert_selection(connection, window, clipboard, utf8, property, time);
    xcb_flush(connection);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        Reply<xcb_generic_event_t> guard(event, &std::free);
        // The top bit marks events sent by another client, as selection answers are: 159 & 0x7F
        // gives 31, XCB_SELECTION_NOTIFY.
        if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY) {
            continue;
        }
        auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
        // The owner refused the conversion, or nobody owns the clipboard.
        if (notify->property == XCB_ATOM_NONE) {
            return false;
        }
        // The 1 deletes the property once it has been read to its end. The length counts units of
        // four bytes, so 1 << 16 allows 262144 bytes.
        Reply<xcb_get_property_reply_t> value(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 1, window, property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
                                   nullptr),
            &std::free);
        if (!value) {
            return false;
        }
        // The value has no terminating zero, so its length is passed along; the copy outlives the
        // reply.
        text.assign(static_cast<const char*>(xcb_get_property_value(value.get())),
                    xcb_get_property_value_length(value.get()));
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool hang = argc > 1 && std::strcmp(argv[1], "--hang") == 0;
    connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a connection object even on failure, so the error has to be asked for.
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "fake_clipboard_manager: no X display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    window = xcb_generate_id(connection);
    // Never mapped: it exists only to own selections and receive properties.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t manager = Intern("CLIPBOARD_MANAGER");
    const xcb_atom_t saveTargets = Intern("SAVE_TARGETS");
    const xcb_atom_t clipboard = Intern("CLIPBOARD");
    const xcb_atom_t targets = Intern("TARGETS");
    const xcb_atom_t utf8 = Intern("UTF8_STRING");
    const xcb_atom_t property = Intern("FAKE_MANAGER_DATA");
    xcb_set_selection_owner(connection, window, manager, XCB_CURRENT_TIME);
    // Setting an owner yields no reply, so the server is asked who owns the selection now. This
    // also makes sure the change has taken effect before "ready" is printed.
    Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, manager),
                                      nullptr),
        &std::free);
    if (!owner || owner->owner != window) {
        std::fprintf(stderr, "fake_clipboard_manager: another manager runs\n");
        return 1;
    }
    std::printf("ready\n");
    // Output to a pipe is buffered, and a test waiting for the line would not see it without the
    // flush.
    std::fflush(stdout);
    if (hang) {
        while (true)
            pause();
    }

    std::string text;
    bool serving = false;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        Reply<xcb_generic_event_t> guard(event, &std::free);
        const int type = event->response_type & 0x7F;
        if (type == XCB_SELECTION_CLEAR) {
            auto* clear = reinterpret_cast<xcb_selection_clear_event_t*>(event);
            // Losing the clipboard ends the serving; losing the manager selection does not.
            serving = serving && clear->selection != clipboard;
            continue;
        }
        if (type != XCB_SELECTION_REQUEST) {
            continue;
        }
        const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
        // Old clients leave the property out; the answer then goes into the target's name.
        const xcb_atom_t answer = request.property != kNone ? request.property : request.target;
        if (request.selection == manager && request.target == saveTargets) {
            // The text must be fetched before the takeover, since afterwards a conversion request
            // would reach this window and not the program that holds the text.
            if (FetchText(clipboard, utf8, property, request.time, text)) {
                xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
                serving = true;
            }
            Notify(request, serving ? request.property : kNone);
        } else if (request.selection == clipboard && serving && request.target == targets) {
            // The three atoms below are sent as 32-bit items, the format for a list of targets.
            const xcb_atom_t offered[] = {targets, utf8, XCB_ATOM_STRING};
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, answer,
                                XCB_ATOM_ATOM, 32, 3, offered);
            Notify(request, answer);
        } else if (request.selection == clipboard && serving &&
                   (request.target == utf8 || request.target == XCB_ATOM_STRING)) {
            // Format 8 makes the length a count of bytes, and the type repeats the target asked
            // for; both text targets get the same bytes.
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, answer,
                                request.target, 8, text.size(), text.data());
            Notify(request, answer);
        } else {
            // Unknown targets, and clipboard requests while nothing is served, are refused at once
            // so that the requestor need not wait for a timeout.
            Notify(request, XCB_ATOM_NONE);
        }
    }
    return 0;
}
