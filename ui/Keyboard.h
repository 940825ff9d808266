// The keyboard on the window's own controls. Swatches take focus in groups: Tab enters a
// group at the swatch last focused in it, the arrow keys move within it (Home and End to its
// ends). On a focused swatch Ctrl+C copies its HTML code, Ctrl+V drops an HTML code from the
// clipboard on it as a drag would, and Enter makes its colour the current one; a swatch or
// picture that is a button (the preview, the web button) is pressed with Enter or Space.
// A frame marks the focused control without covering its colour. The mouse is unchanged:
// a click gives none of them the focus.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "core/Color.h"

class QKeyEvent;
class QWidget;
class TShape;

namespace ui {

class FocusRing;

// The widget property naming the focus group of a swatch.
inline constexpr char kFocusGroupProperty[] = "tintaloFocusGroup";

// Presses a button of ours as a click does: TImage::clicked, or TShape::mouseDown(left).
void Press(QWidget* button);

class Keyboard : public QObject {
public:
    struct Hooks {
        // A colour dropped on `target` by the drop rules, as a dragged swatch would drop it;
        // false when the target takes no drops.
        std::function<bool(QWidget* target, core::TColor colour)> paste;
        // The colour of `swatch` made current, as a drop on the current colour does.
        std::function<void(TShape* swatch)> makeCurrent;
    };

    // Takes the grouped swatches and the pictures that are buttons among the children of
    // `form`, whose child it becomes.
    Keyboard(QWidget& form, Hooks hooks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool key(QWidget* control, const QKeyEvent* event);
    void paste(TShape* swatch) const;
    // The swatch of `from`'s group that lies nearest in the arrow's direction, or null.
    TShape* neighbour(const TShape* from, int key) const;
    // Makes `swatch` the one that Tab enters its group at.
    void makeTabStop(const TShape* swatch);

    QWidget& form_;
    Hooks hooks_;
    std::map<QString, std::vector<TShape*>> groups_;
    FocusRing* frame_;
};

}  // namespace ui
