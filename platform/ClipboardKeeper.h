// Keeps copied text available after the window has closed.
//
// Under X11 and Wayland the clipboard text lives in the program that copied it; it is
// gone when that program ends unless a clipboard manager took it over. On X11 with a
// manager (an owner of the CLIPBOARD_MANAGER selection) the program asks the manager to
// save the clipboard and ends once the manager says it has; a manager that refuses or does
// not answer in time is treated as none. Without one, the process stays, windowless, until
// another program takes the clipboard.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>
#include <cstdint>

class QGuiApplication;

namespace platform {

class ClipboardKeeper : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Takes over the application's quit-on-last-window-closed decision. Create it
    // before the event loop runs.
    explicit ClipboardKeeper(QGuiApplication& app);
    ~ClipboardKeeper() override;

    // True while the process stays only to serve the clipboard.
    bool isKeeping() const { return keeping_; }

    // How long a clipboard manager may take to save the clipboard.
    static constexpr int kManagerTimeoutMs = 3000;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void lastWindowClosed();
    void clipboardChanged();
    // Asks the clipboard manager to save the clipboard; its answer comes as an X event.
    void askManager();
    void managerAnswered(bool saved);

    bool keeping_ = false;
    bool askingManager_ = false;
    std::uint32_t requestor_ = 0;  // X window that receives the manager's answer
    std::uint32_t managerAtom_ = 0;
    QTimer managerTimeout_;
};

// Whether a clipboard manager will take over the clipboard when the program ends.
bool HasClipboardManager();

}  // namespace platform
