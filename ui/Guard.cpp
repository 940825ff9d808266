#include "ui/Guard.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <cassert>
#include <exception>

#include "core/Version.h"

namespace ui {
namespace {

ErrorReporter& Reporter() {
    static ErrorReporter reporter;
    return reporter;
}

QString MessageOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

// The default way to show failures: one modal box at a time, opened from the event loop once
// no mouse button is held. A box opened inside the handling of the event that failed would
// run its loop while the control under the mouse still waits for the release, which the box
// then takes: a held scroll bar would go on stepping, failing and opening boxes behind it.
class Boxes {
public:
    void Add(const QString& message) {
        // The box on screen, or one waiting, already says it.
        if (message == showing_ || waiting_.contains(message))
            return;
        waiting_.append(message);
        Schedule();
    }

private:
    void Schedule() {
        const int ms = QGuiApplication::mouseButtons() == Qt::NoButton ? 0 : 50;
        QTimer::singleShot(ms, qApp, [this] { ShowNext(); });
    }
    void ShowNext() {
        if (!showing_.isEmpty() || waiting_.isEmpty())
            return;
        if (QGuiApplication::mouseButtons() != Qt::NoButton) {
            Schedule();
            return;
        }
        showing_ = waiting_.takeFirst();
        // Plain text: a message quotes file names and typed text, which are no markup.
        QMessageBox box(QMessageBox::Critical, QString::fromUtf8(core::kProductName), showing_,
                        QMessageBox::Ok, QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.exec();
        showing_.clear();
        if (!waiting_.isEmpty())
            Schedule();
    }

    QString showing_;
    QStringList waiting_;
};

Boxes& DefaultBoxes() {
    static Boxes boxes;
    return boxes;
}

// Handlers run on the one GUI thread; these track how deeply they are nested.
int depth = 0;
std::exception_ptr pending;

}  // namespace

void Report(const QString& message) {
    if (Reporter()) {
        Reporter()(message);
        return;
    }
    DefaultBoxes().Add(message);
}

void SetErrorReporter(ErrorReporter reporter) {
    Reporter() = std::move(reporter);
}

void Guard(const std::function<void()>& handler) noexcept {
    ++depth;
    std::exception_ptr failure;
    try {
        handler();
    } catch (...) {
        failure = std::current_exception();
    }
    --depth;
    if (depth > 0) {
        if (failure && !pending)
            pending = failure;
        return;
    }
    // A nested failure reaches the outermost handler only through Forward(), which rethrows
    // it where the setter was called; one still waiting here was called past: the handler
    // went on after a failure it caused.
    assert(!pending && "a nested handler failed below a setter not called through Forward()");
    if (pending)
        failure = failure ? failure : pending;
    pending = nullptr;
    if (failure)
        Report(MessageOf(failure));
}

void Forward(const std::function<void()>& setter) {
    setter();
    if (pending)
        std::rethrow_exception(std::exchange(pending, nullptr));
}

}  // namespace ui
