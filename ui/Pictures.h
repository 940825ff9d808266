// The pictures the window is made of: the area titles, the web button and the button icons.
// Each has a drawing function, and at screen scales 1 and 2 it is shown as its picture,
// data/pictures/NAME@1x.png and NAME@2x.png, built into the program; other scales get the
// drawing, so they stay sharp. tests/ui/PicturesTest.cpp checks that the drawing functions
// still draw the pictures, and rewrites them on request (README.md).
#pragma once

#include <QIcon>
#include <QImage>
#include <QWidget>
#include <functional>

#include "ui/Accessibility.h"

// The picture NAME@Rx at device pixel ratio R (1 or 2); null where there is none.
QImage StoredPicture(const QString& name, qreal ratio);

// A picture control, named by its picture: paints the picture where one fits, else draws with
// its drawing function; a left click emits clicked().
class TImage : public QWidget, public ui::AccessibleTraits {
    Q_OBJECT
public:
    using Drawing = std::function<void(QPainter& painter, const QWidget& image)>;
    explicit TImage(QWidget* parent = nullptr);
    void setDrawing(Drawing drawing);
    // The drawing function's picture at the ratio, on the window's background where the
    // control stands in its window.
    QImage drawn(qreal ratio);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Drawing drawing_;
    QImage picture_;  // the stored picture for the ratio last painted at
    qreal ratio_ = 0;
    bool drawingItself_ = false;  // drawn() is at work
};

// An area title: short bold text followed by a thin rule.
TImage::Drawing TitleDrawing(const QString& title);
// The web button: program name and what the maker offers.
TImage::Drawing WebButtonDrawing();

enum class ButtonPicture { Copy, CopyAndClose, ColorDialog, Save };
inline constexpr ButtonPicture kButtonPictures[] = {
    ButtonPicture::Copy, ButtonPicture::CopyAndClose, ButtonPicture::ColorDialog,
    ButtonPicture::Save};
// A button icon of 16 x 16 logical pixels: its pictures NAME@1x and NAME@2x at screen scales
// 1 and 2, drawn for the device pixels of other scales and when disabled.
QIcon ButtonIcon(ButtonPicture picture);
// The name of the icon's pictures.
QString ButtonIconName(ButtonPicture picture);
// The icon drawn at side x side device pixels.
QImage DrawButtonIcon(ButtonPicture picture, int side);
