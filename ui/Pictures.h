// The window's pictures, drawn at run time so they stay sharp at any screen scale:
// area titles, button icons and the web button.
#pragma once

#include <QIcon>
#include <QWidget>
#include <functional>

// A picture control: paints itself with a drawing function; a left click emits clicked().
class TImage : public QWidget {
    Q_OBJECT
public:
    using Drawing = std::function<void(QPainter& painter, const QWidget& image)>;
    explicit TImage(QWidget* parent = nullptr);
    void setDrawing(Drawing drawing);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Drawing drawing_;
};

// An area title: short bold text followed by a thin rule.
TImage::Drawing TitleDrawing(const QString& title);
// The web button: program name and what the maker offers.
TImage::Drawing WebButtonDrawing();

enum class ButtonPicture { Copy, CopyAndClose, ColorDialog, Save };
// A painted button icon, drawn for the device pixels of each screen scale.
QIcon ButtonIcon(ButtonPicture picture);
