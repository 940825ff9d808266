/*
 * Shows the tooltip text of the focused control in a single label that is built once and reused.
 * show() asks QApplication for the control, moves the event filter to it and has place() position
 * the label; after that eventFilter() keeps text and position current until hide() ends it.
 * control_ is the control carrying the filter, so wherever it changes the filter is taken off the
 * old one first.
 */
#include "ui/FocusHint.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QToolTip>
#include <algorithm>

namespace ui {

FocusHint::FocusHint(QWidget& window) : QObject(&window), window_(window) {
    for (const QKeySequence& keys :
         {QKeySequence(Qt::SHIFT | Qt::Key_F1), QKeySequence(Qt::Key_F1)})
        connect(new QShortcut(keys, &window), &QShortcut::activated, this, &FocusHint::show);
    connect(qApp, &QApplication::focusChanged, this, &FocusHint::hide);
}

void FocusHint::show() {
    QWidget* control = QApplication::focusWidget();
    // isAncestorOf() is false for the window itself, so only controls inside it get a hint.
    if (!control || !window_.isAncestorOf(control) || control->toolTip().isEmpty()) {
        hide();
        return;
    }
    if (!label_) {
        // A window of its own, drawn as the desktop draws tooltips; it takes no focus.
        label_ = new QLabel(&window_, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
        label_->setForegroundRole(QPalette::ToolTipText);
        label_->setBackgroundRole(QPalette::ToolTipBase);
        label_->setPalette(QToolTip::palette());
        label_->setFont(QToolTip::font());
        label_->setAutoFillBackground(true);
        label_->setFrameStyle(QFrame::Box | QFrame::Plain);
        label_->setMargin(3);
        label_->setTextFormat(Qt::PlainText);
        label_->setWordWrap(true);
        label_->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    // Pressing the key again on the same control leaves the filter alone and only refreshes the
    // label.
    if (control_ != control) {
        if (control_)
            control_->removeEventFilter(this);
        control_ = control;
        control_->installEventFilter(this);
    }
    label_->setText(control->toolTip());
    place();
    label_->show();
    label_->raise();
}

void FocusHint::hide() {
    if (control_)
        control_->removeEventFilter(this);
    control_ = nullptr;
    if (label_)
        label_->hide();
}

// Below the control, or above it where the screen has no room below; on the screen.
void FocusHint::place() {
    label_->setMaximumWidth(400);
    label_->adjustSize();
    const QRect control(control_->mapToGlobal(QPoint(0, 0)), control_->size());
    const QRect screen = control_->screen()->availableGeometry();
    // bottom() is the last row inside: a control at top 100, 20 high, ends at 119, so the hint
    // starts at 122.
    QRect at(QPoint(control.left(), control.bottom() + 3), label_->size());
    if (at.bottom() > screen.bottom())
        at.moveBottom(control.top() - 3);
    // On a screen from 0 to 1919 a hint 400 wide starts at 1520 at most. The max() keeps the upper
    // bound from dropping below the lower, which std::clamp requires, when the hint is wider than
    // the screen.
    at.moveLeft(std::clamp(at.left(), screen.left(),
                           std::max(screen.left(), screen.right() - at.width() + 1)));
    at.moveTop(std::max(at.top(), screen.top()));
    label_->setGeometry(at);
}

bool FocusHint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == control_ && label_ && label_->isVisible()) {
        if (event->type() == QEvent::ToolTipChange) {
            label_->setText(control_->toolTip());
            // The new text may need another size, and with it another place.
            place();
        } else if (event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            hide();  // and the control still answers the key
        } else if (event->type() == QEvent::Hide) {
            hide();
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ui
