#include "platform/ClipboardKeeper.h"

#include <xcb/xcb.h>

#include <QClipboard>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Qt's X connection; null on other platforms (the offscreen platform offers the X11
// interface without a connection).
xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The atom of `name`; XCB_ATOM_NONE when it does not exist and `create` is false.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name, bool create) {
    const Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, create ? 0 : 1,
                                              static_cast<std::uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

bool HasClipboardManager() {
    // Wayland and the others have no hand-over to a manager at exit.
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) {
        return false;
    }
    const xcb_atom_t manager = Atom(connection, "CLIPBOARD_MANAGER", false);
    if (manager == XCB_ATOM_NONE) {
        return false;  // nobody ever named the selection, so nobody owns it
    }
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, manager),
                                      nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}

ClipboardKeeper::ClipboardKeeper(QGuiApplication& app) : QObject(&app) {
    QGuiApplication::setQuitOnLastWindowClosed(false);
    connect(&app, &QGuiApplication::lastWindowClosed, this, &ClipboardKeeper::lastWindowClosed);
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this,
            [this](QClipboard::Mode mode) {
                if (mode == QClipboard::Clipboard) {
                    clipboardChanged();
                }
            });
    managerTimeout_.setSingleShot(true);
    managerTimeout_.setInterval(kManagerTimeoutMs);
    connect(&managerTimeout_, &QTimer::timeout, this, [this] { managerAnswered(false); });
}

ClipboardKeeper::~ClipboardKeeper() {
    if (xcb_connection_t* connection = Connection(); connection && requestor_ != 0) {
        xcb_destroy_window(connection, requestor_);
        xcb_flush(connection);
    }
}

void ClipboardKeeper::lastWindowClosed() {
    if (!QGuiApplication::clipboard()->ownsClipboard()) {
        QCoreApplication::quit();
        return;
    }
    // The text is served meanwhile; with a manager that has saved it the program may end.
    keeping_ = true;
    if (HasClipboardManager()) {
        askManager();
    }
}

void ClipboardKeeper::clipboardChanged() {
    if (keeping_ && !QGuiApplication::clipboard()->ownsClipboard()) {
        keeping_ = false;
        QCoreApplication::quit();
    }
}

void ClipboardKeeper::askManager() {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr || askingManager_) {
        return;
    }
    managerAtom_ = Atom(connection, "CLIPBOARD_MANAGER", true);
    const xcb_atom_t saveTargets = Atom(connection, "SAVE_TARGETS", true);
    const xcb_atom_t property = Atom(connection, "TINTALO_CLIPBOARD_SAVED", true);
    if (requestor_ == 0) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        requestor_ = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, requestor_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    // An empty property asks the manager to save every target of the clipboard.
    xcb_delete_property(connection, requestor_, property);
    xcb_convert_selection(connection, requestor_, managerAtom_, saveTargets, property,
                          XCB_CURRENT_TIME);
    xcb_flush(connection);
    askingManager_ = true;
    managerTimeout_.start();
}

bool ClipboardKeeper::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!askingManager_ || eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY) {
        return false;
    }
    const auto* notify = static_cast<const xcb_selection_notify_event_t*>(message);
    if (notify->requestor != requestor_ || notify->selection != managerAtom_) {
        return false;
    }
    managerAnswered(notify->property != XCB_ATOM_NONE);
    return true;
}

void ClipboardKeeper::managerAnswered(bool saved) {
    if (!askingManager_) {
        return;
    }
    askingManager_ = false;
    managerTimeout_.stop();
    // A manager that refused or did not answer is no manager: the text is served here until
    // another program takes the clipboard.
    if (saved && keeping_) {
        keeping_ = false;
        QCoreApplication::quit();
    }
}

}  // namespace platform
