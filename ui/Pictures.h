// The window's pictures: area titles, button icons and the web button. They are drawn at run
// time, so they stay sharp at any screen scale; the titles and the web button also come drawn
// ahead for screen scales 1 and 2, which spares the fonts and the drawing at start.
#pragma once

#include <QIcon>
#include <QImage>
#include <QWidget>
#include <functional>

#include "platform/DrawnAhead.h"

// A picture control: paints itself with a drawing function; a left click emits clicked().
//
// Where a picture drawn ahead (platform/DrawnAhead.h) named NAME@Rx exists for its object name
// NAME and the screen's pixel ratio R, has the control's size and was drawn in the control's
// colours and font, the control shows it instead: the same pixels, as made by drawn(). The
// pictures test (tests/ui/PicturesTest.cpp) writes them into data/pictures.
class TImage : public QWidget {
    Q_OBJECT
public:
    using Drawing = std::function<void(QPainter& painter, const QWidget& image)>;
    explicit TImage(QWidget* parent = nullptr);
    void setDrawing(Drawing drawing);

    // The drawing alone, on the window's background, at the pixel ratio. It carries the
    // colours and the font it was drawn with (text "Look"), which the control must have to
    // show it as a picture drawn ahead.
    QImage drawn(qreal ratio) const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QImage* drawnAhead(qreal ratio);

    Drawing drawing_;
    platform::DrawnAhead ahead_;
    qreal aheadRatio_ = 0;  // ahead_ was looked up for this ratio; 0: not yet
};

// An area title: short bold text followed by a thin rule.
TImage::Drawing TitleDrawing(const QString& title);
// The web button: program name and what the maker offers.
TImage::Drawing WebButtonDrawing();

enum class ButtonPicture { Copy, CopyAndClose, ColorDialog, Save };
// A painted button icon, drawn for the device pixels of each screen scale.
QIcon ButtonIcon(ButtonPicture picture);
