// The boundary between Qt's event loop and the window's handlers.
//
// A handler that fails stops where it failed, and so does every handler that called it,
// however deeply Qt nested the calls (setting a scroll bar runs its handler at once); the
// outermost one reports the message. Exceptions never travel through Qt's own frames: a
// nested handler keeps its failure, and Forward() rethrows it in the handler that caused it.
#pragma once

#include <QString>
#include <functional>

namespace ui {

using ErrorReporter = std::function<void(const QString& message)>;

// Replaces how failures are shown; an empty reporter restores the default, a modal
// critical message box titled "Korvanet Tintalo". The boxes open one at a time from the
// event loop, once no mouse button is held; a message already on screen or waiting is not
// repeated.
void SetErrorReporter(ErrorReporter reporter);

// Shows a message the way failures are shown.
void Report(const QString& message);

// Runs a handler called by Qt. Never throws.
void Guard(const std::function<void()>& handler) noexcept;

// Calls a Qt setter that may run handlers synchronously, then rethrows the failure
// a handler run by it stopped at.
void Forward(const std::function<void()>& setter);

}  // namespace ui
