#include "ui/Guard.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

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

// Handlers run on the one GUI thread; these track how deeply they are nested.
int depth = 0;
std::exception_ptr pending;

}  // namespace

void Report(const QString& message) {
    if (Reporter()) {
        Reporter()(message);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Korvanet Tintalo"),
                          message);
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
    if (!failure && depth == 0 && pending)
        failure = std::exchange(pending, nullptr);
    if (!failure)
        return;
    if (depth > 0) {
        if (!pending)
            pending = failure;
        return;
    }
    Report(MessageOf(failure));
}

void Forward(const std::function<void()>& setter) {
    setter();
    if (pending)
        std::rethrow_exception(std::exchange(pending, nullptr));
}

}  // namespace ui
