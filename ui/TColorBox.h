// A drop-down list of colours, each entry drawn with a swatch of its colour: "Ohne" and the
// system colours under their German names.
#pragma once

#include <QComboBox>

#include "core/Color.h"

class QStyleOptionComboBox;

class TColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColorBox(QWidget* parent = nullptr);

    // Colour value of an entry: clNone for "Ohne", a system-colour reference otherwise.
    core::TColor colorAt(int index) const;
    core::TColor selectedColor() const { return colorAt(currentIndex()); }
    // The colour the swatch of "Ohne" shows.
    core::TColor noneColorColor() const { return noneColor_; }
    void setNoneColorColor(core::TColor c);
    void setSystemColors(const core::SystemColors& sys);
    // Swatch colour of an entry as painted.
    QColor swatchColor(int index) const;
    // The width of the open list, frame included; 0: as wide as the box.
    int droppedWidth() const { return droppedWidth_; }
    void setDroppedWidth(int pixels) { droppedWidth_ = pixels; }
    // The name as the closed box shows it: cut with "…" where it is too long for the box.
    QString shownName() const;

    // Opens the list below the box (above it where the screen has more room there), kept on
    // the screen.
    void showPopup() override;
    // Where a list of size `list` opens for `box` on `screen` (global pixels): below the box,
    // or above it where it does not fit below and there is more room above; no higher than
    // that room (the list scrolls then) and moved sideways into the screen.
    static QRect PlaceList(const QRect& box, QSize list, const QRect& screen);

signals:
    // Just before the list opens.
    void dropDown();

protected:
    void paintEvent(QPaintEvent* event) override;
    // The names follow the box's font.
    void changeEvent(QEvent* event) override;

private:
    QRect nameRect() const;

    // The 10-pixel face of the names, in the box and in the list; kept, so that its font
    // engine is looked up once.
    QFont entryFont_;

    // QComboBox builds its list (a list view, its model links, a menu) on the first font change
    // or delegate; built only when it first opens, the window starts without that code and
    // memory.
    bool listReady_ = false;

    core::TColor noneColor_ = core::clBlack;
    int droppedWidth_ = 0;
    const core::SystemColors* sys_ = &core::DefaultSystemColors();
};
