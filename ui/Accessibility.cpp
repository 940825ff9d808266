#include "ui/Accessibility.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>

#include "form/Keyboard.h"
#include "ui/Keyboard.h"
#include "ui/TShape.h"
#include "ui/Text.h"

namespace ui {

namespace {

// The key event of a key of the shared rules, as the keyboard handling reads it.
QKeyEvent KeyEventOf(form::Key key) {
    switch (key) {
        case form::Key::Copy:
            return {QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c")};
        case form::Key::Paste:
            return {QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("v")};
        default:
            return {QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")};
    }
}

QString KeyName(form::Key key) {
    return QKeySequence(KeyEventOf(key).keyCombination()).toString(QKeySequence::PortableText);
}

// A control of ours with the role the layout gave it. A swatch's value is its HTML code and
// can also be read as its text; a button is pressed as a click presses it. The keys of a
// swatch are its actions too, done as the key does them, and its description tells them.
class OwnControl final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit OwnControl(QWidget* widget) : QAccessibleWidget(widget) {}

    // Read when asked: the interface may be made before the layout sets the role.
    QAccessible::Role role() const override {
        return traits() ? traits()->role : QAccessible::Client;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value && swatch())
            return swatch()->htmlCode();
        if (t == QAccessible::Description) {
            // The hint (a contrast ratio), then the keys.
            const QString hint = QAccessibleWidget::text(t);
            const QString keys = row() ? QtText(form::KeysDescription(*row())) : QString();
            return hint.isEmpty() || keys.isEmpty() ? hint + keys : hint + u'\n' + keys;
        }
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && swatch())
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // A swatch of a focus group takes the focus, also where Tab passes it by (the arrow keys
    // reach it).
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (grouped())
            state.focusable = true;
        return state;
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (role() == QAccessible::Button)
            names.prepend(pressAction());
        for (const form::KeyedAction& keyed : keyedActions())
            names.append(QtText(keyed.name));
        if (grouped() && !names.contains(setFocusAction()))
            names.append(setFocusAction());
        return names;
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        for (const form::KeyedAction& keyed : keyedActions()) {
            if (action == QtText(keyed.name))
                return {KeyName(keyed.key)};
        }
        return QAccessibleWidget::keyBindingsForAction(action);
    }
    void doAction(const QString& action) override {
        if (action == pressAction() && role() == QAccessible::Button) {
            Press(widget());
            return;
        }
        for (const form::KeyedAction& keyed : keyedActions()) {
            if (action == QtText(keyed.name)) {
                QKeyEvent key = KeyEventOf(keyed.key);
                QCoreApplication::sendEvent(widget(), &key);
                return;
            }
        }
        QAccessibleWidget::doAction(action);
    }

    // The read-only text: the HTML code of the swatch.
    QString text(int startOffset, int endOffset) const override {
        return code().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(code().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    const TShape* swatch() const { return qobject_cast<const TShape*>(widget()); }
    const AccessibleTraits* traits() const {
        return dynamic_cast<const AccessibleTraits*>(widget());
    }
    bool grouped() const { return traits() && traits()->grouped; }
    const form::ControlRow* row() const { return traits() ? traits()->row : nullptr; }
    std::vector<form::KeyedAction> keyedActions() const {
        return row() ? form::KeyedActions(*row()) : std::vector<form::KeyedAction>();
    }
    QString code() const { return swatch() ? swatch()->htmlCode() : QString(); }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className != QLatin1String("TShape") && className != QLatin1String("TImage") &&
        className != QLatin1String("TJvZoom")) {
        return nullptr;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    return widget ? new OwnControl(widget) : nullptr;
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

}  // namespace ui
