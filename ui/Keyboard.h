// The keyboard on the window's own controls in Qt: the key events and the focus of the rules
// in form/Keyboard.h. Swatches take focus in groups: Tab enters a group at the swatch last
// focused in it, the arrow keys move within it (Home and End to its ends). On a focused swatch
// Ctrl+C copies its HTML code, Ctrl+V drops an HTML code from the clipboard on it as a drag
// would, and Enter makes its colour the current one; a swatch or picture that is a button (the
// preview, the web button) is pressed with Enter or Space. A frame marks the focused control
// without covering its colour. The mouse is unchanged: a click gives none of them the focus.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "form/Keyboard.h"
#include "form/Layout.h"

class QKeyEvent;
class QWidget;
class TShape;

namespace ui {

class FocusRing;

// Presses a button of ours as a click does: TImage::clicked, or TShape::mouseDown(left).
void Press(QWidget* button);

class Keyboard : public QObject {
public:
    struct Hooks {
        // The colour of `swatch` copied in the notation shown (form::Behaviour::CopySwatch).
        std::function<void(TShape* swatch)> copy;
        // The clipboard's text pasted on `swatch` (form::PasteText); false when nothing
        // took it.
        std::function<bool(TShape* swatch, const QString& text)> paste;
        // The colour of `swatch` made current (form::MakeCurrent).
        std::function<void(TShape* swatch)> makeCurrent;
    };

    // Takes the grouped swatches and the pictures that are buttons of `rows` among their
    // `controls` (one for each row, as BuildControls gives them), children of `form`, whose
    // child it becomes.
    Keyboard(QWidget& form, std::span<const form::ControlRow> rows, std::vector<QWidget*> controls,
             Hooks hooks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool key(QWidget* control, const QKeyEvent* event);
    // Makes `swatch` the one that Tab enters its group at.
    void makeTabStop(const TShape* swatch);
    TShape* swatch(std::string_view name) const;

    std::span<const form::ControlRow> rows_;
    std::vector<QWidget*> controls_;  // the control of each row
    Hooks hooks_;
    form::SwatchKeys keys_;
    FocusRing* frame_;
};

}  // namespace ui
