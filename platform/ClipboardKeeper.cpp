#include "platform/ClipboardKeeper.h"

#include <xcb/xcb.h>

#include <QClipboard>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace platform {

bool HasClipboardManager() {
    // Wayland and the others have no hand-over to a manager at exit. The offscreen
    // platform offers the X11 interface without a connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return false;
    }
    static constexpr char kName[] = "CLIPBOARD_MANAGER";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName),
                              nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return false;  // nobody ever named the selection, so nobody owns it
    }
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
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
}

void ClipboardKeeper::lastWindowClosed() {
    if (QGuiApplication::clipboard()->ownsClipboard() && !HasClipboardManager()) {
        keeping_ = true;
        return;
    }
    QCoreApplication::quit();
}

void ClipboardKeeper::clipboardChanged() {
    if (keeping_ && !QGuiApplication::clipboard()->ownsClipboard()) {
        keeping_ = false;
        QCoreApplication::quit();
    }
}

}  // namespace platform
