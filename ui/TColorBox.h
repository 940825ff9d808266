// A drop-down list of colours, each entry drawn with a swatch of its colour: "Ohne" and the
// system colours under their German names.
#pragma once

#include <QComboBox>

#include "core/Color.h"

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

    void showPopup() override;

signals:
    // Just before the list opens.
    void dropDown();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    core::TColor noneColor_ = core::clBlack;
    const core::SystemColors* sys_ = &core::DefaultSystemColors();
};
