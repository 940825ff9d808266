// A colour swatch: a rectangle filled with a colour value, with or without a frame.
#pragma once

#include <QColor>
#include <QWidget>

#include "core/Color.h"
#include "ui/Accessibility.h"

class QMimeData;

// Screen colour of a colour value; system-colour references are resolved through `sys`.
QColor ToQColor(core::TColor c, const core::SystemColors& sys);

// What a dragged swatch carries: its colour value (also as a QColor for other programs)
// and the objectName of the swatch.
QMimeData* SwatchMimeData(core::TColor c, const QString& source, const core::SystemColors& sys);
// The colour value and source name of swatch data; false for anything else.
bool ReadSwatchMimeData(const QMimeData* data, core::TColor& c, QString& source);

class TShape : public QWidget, public ui::AccessibleTraits {
    Q_OBJECT
public:
    // Solid: a one-pixel black outline on the bounds; InsideFrame: the same, drawn inside;
    // None: no outline.
    enum class Pen { Solid, InsideFrame, None };

    explicit TShape(QWidget* parent = nullptr);

    core::TColor brushColor() const { return brush_; }
    void setBrushColor(core::TColor c);
    // "#RRGGBB" of the colour shown (a system colour resolved).
    QString htmlCode() const;
    Pen pen() const { return pen_; }
    void setPen(Pen pen);
    // Where system colours are resolved for painting; the core's table until set.
    void setSystemColors(const core::SystemColors& sys);
    // A drag source starts dragging its colour when the mouse moves with the button held.
    bool isDragSource() const { return dragSource_; }
    void setDragSource(bool on) { dragSource_ = on; }

signals:
    void mouseDown(Qt::MouseButton button);
    // The brush colour really changed.
    void brushColorChanged(core::TColor c);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    core::TColor brush_ = core::clWhite;
    Pen pen_ = Pen::Solid;
    const core::SystemColors* sys_ = &core::DefaultSystemColors();
    bool dragSource_ = false;
    QPoint pressAt_;
};
