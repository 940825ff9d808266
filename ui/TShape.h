// A colour swatch: a rectangle filled with a colour value, with or without a frame.
#pragma once

#include <QColor>
#include <QWidget>

#include "core/Color.h"

// Screen colour of a colour value; system-colour references are resolved through `sys`.
QColor ToQColor(core::TColor c, const core::SystemColors& sys);

class TShape : public QWidget {
    Q_OBJECT
public:
    // Solid: a one-pixel black outline on the bounds; InsideFrame: the same, drawn inside;
    // None: no outline.
    enum class Pen { Solid, InsideFrame, None };

    explicit TShape(QWidget* parent = nullptr);

    core::TColor brushColor() const { return brush_; }
    void setBrushColor(core::TColor c);
    Pen pen() const { return pen_; }
    void setPen(Pen pen);
    // Where system colours are resolved for painting; the core's table until set.
    void setSystemColors(const core::SystemColors& sys);

signals:
    void mouseDown(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    core::TColor brush_ = core::clWhite;
    Pen pen_ = Pen::Solid;
    const core::SystemColors* sys_ = &core::DefaultSystemColors();
};
