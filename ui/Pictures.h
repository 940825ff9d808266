// The window's pictures: area titles, the arrow label, button icons and the web button. They
// are drawn at run time, so they stay sharp at any screen scale; the titles, the arrow and the
// web button also come drawn ahead for screen scales 1 and 2, which spares the fonts and the
// drawing at start.
#pragma once

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <functional>

#include "platform/DrawnAhead.h"
#include "ui/Accessibility.h"

// The picture drawn ahead (platform/DrawnAhead.h) of one control: NAME@Rx for its object name
// NAME and the screen's pixel ratio R, shown while it has the control's size and was drawn in
// the control's colours and font, and in the same `state` (what else the control's pixels
// depend on, in the control's own words); otherwise the control draws itself. The pictures
// test (tests/ui/PicturesTest.cpp) writes the pictures into data/pictures with drawn().
class AheadPicture {
public:
    // Paints the picture and returns true where one fits.
    bool paint(QPainter& painter, const QWidget& control, const QString& state = {});
    // Whether the last paint showed the picture.
    bool shown() const { return shown_; }
    // From now on the control always draws itself (its drawing changed).
    void drop() { dropped_ = true; }
    // The control drawing itself on the window's background, where it stands in its window,
    // at the pixel ratio; it carries the colours and font it was drawn with (text "Look").
    QImage drawn(QWidget& control, qreal ratio, const QString& state = {});

private:
    platform::DrawnAhead picture_;
    qreal ratio_ = 0;  // picture_ was looked up for this ratio; 0: not yet
    bool drawing_ = false;
    bool shown_ = false;
    bool dropped_ = false;
};

// A picture control: paints itself with a drawing function (or with its picture drawn ahead,
// until the drawing is replaced); a left click emits clicked().
class TImage : public QWidget, public ui::AccessibleTraits {
    Q_OBJECT
public:
    using Drawing = std::function<void(QPainter& painter, const QWidget& image)>;
    explicit TImage(QWidget* parent = nullptr);
    void setDrawing(Drawing drawing);
    QImage drawn(qreal ratio) { return ahead_.drawn(*this, ratio); }
    bool showsDrawnAhead() const { return ahead_.shown(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Drawing drawing_;
    AheadPicture ahead_;
};

// A label showing its picture drawn ahead where one fits. Without Q_OBJECT on purpose: to Qt
// and to the rest of the program it is a QLabel.
class TLabel : public QLabel {
public:
    using QLabel::QLabel;
    QImage drawn(qreal ratio) { return ahead_.drawn(*this, ratio); }
    bool showsDrawnAhead() const { return ahead_.shown(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AheadPicture ahead_;
};

// An area title: short bold text followed by a thin rule.
TImage::Drawing TitleDrawing(const QString& title);
// The web button: program name and what the maker offers.
TImage::Drawing WebButtonDrawing();

enum class ButtonPicture { Copy, CopyAndClose, ColorDialog, Save };
inline constexpr ButtonPicture kButtonPictures[] = {
    ButtonPicture::Copy, ButtonPicture::CopyAndClose, ButtonPicture::ColorDialog,
    ButtonPicture::Save};
// A painted button icon, drawn for the device pixels of each screen scale (16 x 16 logical
// pixels; drawn ahead at screen scales 1 and 2 as NAME@1x and NAME@2x).
QIcon ButtonIcon(ButtonPicture picture);
// The name of the icon's pictures drawn ahead.
QString ButtonIconName(ButtonPicture picture);
// The icon drawn at side x side device pixels.
QImage DrawButtonIcon(ButtonPicture picture, int side);
