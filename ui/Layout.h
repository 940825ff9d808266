// The controls of the main window as a table: one row per control, in creation order
// (later rows lie on top of earlier ones).
#pragma once

#include <QRect>
#include <QString>
#include <vector>

#include "core/Color.h"
#include "ui/Pictures.h"
#include "ui/TShape.h"

class QWidget;

enum class Kind {
    RaisedFrame,   // QFrame, raised panel
    LoweredFrame,  // QFrame, sunken panel
    Title,         // TImage with an area title (text)
    Label,         // QLabel, bold (text)
    Shape,         // TShape (color, pen)
    ScrollBar,     // horizontal QScrollBar (minimum, maximum, value, largeStep)
    ChannelEdit,   // QLineEdit for up to three digits (text)
    Edit,          // QLineEdit (text)
    ReadOnlyEdit,  // read-only QLineEdit (text; color: background unless clDefault)
    ComboBox,      // drop-down list (text: items separated by '|', value: selected item)
    ColorBox,      // TColorBox
    Button,        // QPushButton (text, picture)
    Pages,         // framed QStackedWidget; its pages are the rows whose parent it is
    Page,          // a page of the Pages row named as parent
    Zoom,          // TJvZoom
    WebButton,     // TImage showing the web button
};

// Part of a swatch or edit in dragging colours: whether it starts drags, whether it takes
// them (the pointer shows a drop is possible) and whether a drop on it does anything.
enum class Drag {
    None,
    SourceAndTarget,  // starts drags, takes drops
    SourceShowsOnly,  // starts drags, takes drops that change nothing
    SourceOnly,       // starts drags, refuses drops
    TargetOnly,       // takes drops, starts no drag
};
inline bool StartsDrags(Drag d) {
    return d == Drag::SourceAndTarget || d == Drag::SourceShowsOnly || d == Drag::SourceOnly;
}
inline bool TakesDrops(Drag d) {
    return d == Drag::SourceAndTarget || d == Drag::SourceShowsOnly || d == Drag::TargetOnly;
}
// The widget property holding a control's Drag value.
inline constexpr char kDragProperty[] = "tintaloDrag";

struct ControlRow {
    QString name;
    Kind kind;
    QRect geometry = {};  // in the parent's client pixels; unused for pages
    QString hint = {};
    QString text = {};
    core::TColor color = core::clDefault;
    TShape::Pen pen = TShape::Pen::Solid;
    Drag drag = Drag::None;
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    int largeStep = 1;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    ButtonPicture picture = ButtonPicture::Copy;
    QString parent = {};  // empty: the window
    QString spoken = {};  // the accessible name where there is no hint (and no title text)
    QString group = {};   // the keyboard focus group of a swatch
};

const std::vector<ControlRow>& MainWindowLayout();

// Creates the controls of `rows` as children of `form` (or of the row named as parent),
// painting swatches through `sys`, and chains those that take the keyboard focus in the
// window's reading order: area by area, top to bottom and left to right.
void BuildControls(QWidget& form, const std::vector<ControlRow>& rows,
                   const core::SystemColors& sys);
