#include "ui/Keyboard.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QPainter>
#include <optional>
#include <stdexcept>

#include "ui/Layout.h"
#include "ui/Pictures.h"
#include "ui/TShape.h"
#include "ui/Text.h"

namespace ui {

// A ring of two logical pixels around the focused control of the window, whatever its kind,
// black outside, white inside, so that it shows on any colour and background and covers
// nothing of the control: the style's own focus marks differ too little from the unfocused
// control. It lies on top of the window, so that no frame around the control cuts it off.
// (A focus frame, so that screen readers pass over it.)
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

// The key of the shared rules that `event` is; nothing for any other key.
std::optional<form::Key> KeyOf(const QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy))
        return form::Key::Copy;
    if (event->matches(QKeySequence::Paste))
        return form::Key::Paste;
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return std::nullopt;
    switch (event->key()) {
        case Qt::Key_Left:
            return form::Key::Left;
        case Qt::Key_Right:
            return form::Key::Right;
        case Qt::Key_Up:
            return form::Key::Up;
        case Qt::Key_Down:
            return form::Key::Down;
        case Qt::Key_Home:
            return form::Key::Home;
        case Qt::Key_End:
            return form::Key::End;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return form::Key::Enter;
        case Qt::Key_Space:
            return form::Key::Space;
        default:
            return std::nullopt;
    }
}

}  // namespace

void Press(QWidget* button) {
    if (auto* shape = qobject_cast<TShape*>(button)) {
        emit shape->mouseDown(Qt::LeftButton);
    } else if (auto* image = qobject_cast<TImage*>(button)) {
        emit image->clicked();
    }
}

Keyboard::Keyboard(QWidget& form, std::span<const form::ControlRow> rows,
                   std::vector<QWidget*> controls, Hooks hooks)
    : QObject(&form),
      rows_(rows),
      controls_(std::move(controls)),
      hooks_(std::move(hooks)),
      keys_(rows),
      frame_(new FocusRing(&form)) {
    // Any control of the window: a popup (an open list, a menu) or another window hides it.
    connect(qApp, &QApplication::focusChanged, frame_, [this, &form](QWidget*, QWidget* now) {
        frame_->follow(now && now != &form && form.isAncestorOf(now) ? now : nullptr);
    });
    for (const auto& [name, members] : keys_.Groups()) {
        // A group is one stop of the Tab chain, its swatches side by side in it.
        TShape* before = nullptr;
        for (const form::ControlRow* member : members) {
            TShape* shape = swatch(member->name);
            shape->setFocusPolicy(Qt::TabFocus);
            shape->installEventFilter(this);
            if (before)
                QWidget::setTabOrder(before, shape);
            before = shape;
        }
        makeTabStop(swatch(keys_.TabStop(name)));
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!form::IsButton(rows[i]) || !rows[i].group.empty())
            continue;
        controls_[i]->setFocusPolicy(Qt::TabFocus);
        controls_[i]->installEventFilter(this);
    }
}

TShape* Keyboard::swatch(std::string_view name) const {
    const form::ControlRow* row = form::FindRow(rows_, name);
    TShape* shape =
        row ? qobject_cast<TShape*>(controls_[static_cast<std::size_t>(row - rows_.data())])
            : nullptr;
    if (!shape)
        throw std::logic_error("no swatch " + std::string(name));
    return shape;
}

void Keyboard::makeTabStop(const TShape* stop) {
    const std::string name = Utf8(stop->objectName());
    keys_.Focused(name);
    for (const form::ControlRow* member : keys_.Groups().find(keys_.GroupOf(name))->second) {
        TShape* shape = swatch(member->name);
        shape->setFocusPolicy(shape == stop ? Qt::TabFocus : Qt::NoFocus);
    }
}

bool Keyboard::eventFilter(QObject* watched, QEvent* event) {
    auto* control = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::FocusIn:
            if (auto* shape = qobject_cast<TShape*>(control))
                makeTabStop(shape);
            break;
        case QEvent::KeyPress:
            return key(control, static_cast<QKeyEvent*>(event));
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

bool Keyboard::key(QWidget* control, const QKeyEvent* event) {
    const std::optional<form::Key> key = KeyOf(event);
    if (!key)
        return false;
    const form::KeyStep step = keys_.Step(Utf8(control->objectName()), *key);
    auto* shape = qobject_cast<TShape*>(control);
    switch (step.action) {
        case form::KeyAction::None:
            return false;
        case form::KeyAction::Press:
            Press(control);
            return true;
        case form::KeyAction::Focus:
            swatch(step.focus)->setFocus(Qt::OtherFocusReason);
            return true;
        case form::KeyAction::Copy:
            hooks_.copy(shape);
            return true;
        case form::KeyAction::Paste:
            if (!hooks_.paste(shape, QGuiApplication::clipboard()->text()))
                QApplication::beep();
            return true;
        case form::KeyAction::MakeCurrent:
            hooks_.makeCurrent(shape);
            return true;
    }
    return false;
}

}  // namespace ui
