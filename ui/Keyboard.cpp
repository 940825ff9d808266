#include "ui/Keyboard.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QPainter>
#include <cstdlib>
#include <optional>

#include "ui/Accessibility.h"
#include "ui/Pictures.h"
#include "ui/TShape.h"

namespace ui {

// A ring of two logical pixels around the focused control, black outside, white inside, so
// that it shows on any colour and background and covers nothing of the control. It lies on
// top of the window, so that no frame around the control cuts it off. (A focus frame, so
// that screen readers pass over it.)
class FocusRing final : public QFocusFrame {
public:
    // Hidden until a control takes the focus: a child is otherwise shown with its window.
    explicit FocusRing(QWidget* window) : QFocusFrame(window) { hide(); }

    void follow(const QWidget* target) {
        if (!target) {
            hide();
            return;
        }
        const QPoint at = target->mapTo(parentWidget(), QPoint(0, 0));
        setGeometry(QRect(at, target->size()).adjusted(-2, -2, 2, 2));
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setPen(Qt::white);
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
};

namespace {

bool IsButton(const QWidget* w) {
    return w->property(kAccessibleRoleProperty).toInt() == QAccessible::Button;
}

bool IsArrow(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// "#RRGGBB" or "RRGGBB" (either case, blanks around it allowed): the colour, else nothing.
std::optional<core::TColor> HTMLCode(QString text) {
    text = text.trimmed();
    const bool hash = text.startsWith(QLatin1Char('#'));
    const std::string code = text.toStdString();
    if (text.size() != (hash ? 7 : 6) || !core::IsValidHTMLText(code))
        return std::nullopt;
    return core::HTMLToColor(code, core::clBlack);
}

}  // namespace

void Press(QWidget* button) {
    if (auto* shape = qobject_cast<TShape*>(button)) {
        emit shape->mouseDown(Qt::LeftButton);
    } else if (auto* image = qobject_cast<TImage*>(button)) {
        emit image->clicked();
    }
}

Keyboard::Keyboard(QWidget& form, Hooks hooks)
    : QObject(&form), form_(form), hooks_(std::move(hooks)), frame_(new FocusRing(&form)) {
    for (TShape* swatch : form.findChildren<TShape*>()) {
        const QVariant group = swatch->property(kFocusGroupProperty);
        if (group.isValid())
            groups_[group.toString()].push_back(swatch);
    }
    for (auto& [name, swatches] : groups_) {
        // A group is one stop of the Tab chain, its swatches side by side in it.
        for (std::size_t i = 0; i < swatches.size(); ++i) {
            swatches[i]->setFocusPolicy(Qt::TabFocus);
            swatches[i]->installEventFilter(this);
            if (i > 0)
                QWidget::setTabOrder(swatches[i - 1], swatches[i]);
        }
        makeTabStop(swatches.front());
    }
    for (TImage* image : form.findChildren<TImage*>()) {
        if (IsButton(image)) {
            image->setFocusPolicy(Qt::TabFocus);
            image->installEventFilter(this);
        }
    }
}

void Keyboard::makeTabStop(const TShape* swatch) {
    for (TShape* member : groups_[swatch->property(kFocusGroupProperty).toString()])
        member->setFocusPolicy(member == swatch ? Qt::TabFocus : Qt::NoFocus);
}

bool Keyboard::eventFilter(QObject* watched, QEvent* event) {
    auto* control = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::FocusIn:
            if (auto* swatch = qobject_cast<TShape*>(control))
                makeTabStop(swatch);
            frame_->follow(control);
            break;
        case QEvent::FocusOut:
            frame_->follow(nullptr);
            break;
        case QEvent::KeyPress:
            return key(control, static_cast<QKeyEvent*>(event));
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

bool Keyboard::key(QWidget* control, const QKeyEvent* event) {
    const int key = event->key();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (IsButton(control) && plain &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        Press(control);
        return true;
    }
    auto* swatch = qobject_cast<TShape*>(control);
    if (!swatch)
        return false;
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(swatch->htmlCode());
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        paste(swatch);
        return true;
    }
    if (!plain)
        return false;
    const std::vector<TShape*>& group = groups_[swatch->property(kFocusGroupProperty).toString()];
    TShape* next = nullptr;
    if (IsArrow(key))
        next = neighbour(swatch, key);
    else if (key == Qt::Key_Home)
        next = group.front();
    else if (key == Qt::Key_End)
        next = group.back();
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        hooks_.makeCurrent(swatch);
    else
        return false;
    if (next)
        next->setFocus(Qt::OtherFocusReason);
    return true;
}

void Keyboard::paste(TShape* swatch) const {
    const std::optional<core::TColor> colour = HTMLCode(QGuiApplication::clipboard()->text());
    if (!colour || !hooks_.paste(swatch, *colour))
        QApplication::beep();
}

TShape* Keyboard::neighbour(const TShape* from, int key) const {
    // The nearest swatch within a quarter turn of the arrow's direction; distance across the
    // direction counts twice, so that a row or column is followed.
    const QPoint origin = from->mapTo(&form_, from->rect().center());
    TShape* best = nullptr;
    int bestCost = 0;
    for (TShape* candidate : groups_.at(from->property(kFocusGroupProperty).toString())) {
        const QPoint d = candidate->mapTo(&form_, candidate->rect().center()) - origin;
        const int along = key == Qt::Key_Right  ? d.x()
                          : key == Qt::Key_Left ? -d.x()
                          : key == Qt::Key_Down ? d.y()
                                                : -d.y();
        const int across = std::abs(key == Qt::Key_Left || key == Qt::Key_Right ? d.y() : d.x());
        if (candidate == from || along <= 0 || across > along)
            continue;
        const int cost = along + 2 * across;
        if (!best || cost < bestCost) {
            best = candidate;
            bestCost = cost;
        }
    }
    return best;
}

}  // namespace ui
