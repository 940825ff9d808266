// Keeps copied text available after the window has closed.
//
// Under X11 and Wayland the clipboard text lives in the program that copied it; it is
// gone when that program ends unless a clipboard manager took it over. On X11 with a
// manager (an owner of the CLIPBOARD_MANAGER selection) Qt hands the text over itself
// when the application object is destroyed, so the program may simply end. Without
// one, the process stays, windowless, until another program takes the clipboard.
#pragma once

#include <QObject>

class QGuiApplication;

namespace platform {

class ClipboardKeeper : public QObject {
    Q_OBJECT
public:
    // Takes over the application's quit-on-last-window-closed decision. Create it
    // before the event loop runs; the application must be left through its destructor
    // (return from main), as that is where Qt hands the text to a manager.
    explicit ClipboardKeeper(QGuiApplication& app);

    // True while the process stays only to serve the clipboard.
    bool isKeeping() const { return keeping_; }

private:
    void lastWindowClosed();
    void clipboardChanged();

    bool keeping_ = false;
};

// Whether a clipboard manager will take over the clipboard when the program ends.
bool HasClipboardManager();

}  // namespace platform
