// A window with just the eyedropper's part of the main window, at the same places: the current
// colour AnzeigeFarbe, the magnifier JvZoom1, the three channel scroll bars, the HTML notation
// and its clipboard button. The end-to-end picker test drives it like the real window.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <memory>

#include "core/Color.h"
#include "ui/Eyedropper.h"
#include "ui/TJvZoom.h"

namespace {

// Holds the colour as a `TColor` and turns it into a `QColor` at paint time, filling the whole
// widget. Without `Q_OBJECT` it can have no signals of its own, so callers push colours in through
// `setColor`.
class Swatch : public QWidget {
public:
    using QWidget::QWidget;
    void setColor(core::TColor c) {
        color_ = c;
        // Only schedules a repaint, so several colours set in one go, as `cascade` does, end in
        // one painting of the last.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(core::GetRValue(color_), core::GetGValue(color_),
                                               core::GetBValue(color_)));
    }

private:
    core::TColor color_ = core::clBlack;
};

// A pick starts with the magnifier's `mouseDown` signal, but its moves and its release are taken
// from the window's own mouse handlers. The eyedropper answers through two hooks: one paints the
// swatch alone, the other sets the scroll bars, from which `cascade` derives the notation and the
// swatch.
class PickDemo : public QWidget {
public:
    PickDemo() {
        setWindowTitle(QStringLiteral("Korvanet Tintalo 3.0.5"));
        setFixedSize(476, 422);
        swatch_->setObjectName(QStringLiteral("AnzeigeFarbe"));
        swatch_->setGeometry(8, 25, 146, 46);
        zoom_->setObjectName(QStringLiteral("JvZoom1"));
        zoom_->setGeometry(171, 26, 49, 44);
        // The order red, green, blue is the index order that `setColor` and `cascade` rely on.
        const char* names[] = {"ScrollBarRot", "ScrollBarGruen", "ScrollBarBlau"};
        for (int i = 0; i < 3; ++i) {
            bars_[i] = new QScrollBar(Qt::Horizontal, this);
            bars_[i]->setObjectName(QLatin1String(names[i]));
            bars_[i]->setGeometry(38, 106 + 24 * i, 155, 19);
            bars_[i]->setRange(0, 255);
            connect(bars_[i], &QScrollBar::valueChanged, this, &PickDemo::cascade);
        }
        html_->setObjectName(QStringLiteral("AnzeigeHTMLVoll"));
        html_->setGeometry(8, 257, 152, 21);
        // Written by hand because the bars start at 0 and emit no `valueChanged` until a value
        // differs.
        html_->setText(QStringLiteral("#000000"));
        auto* copy = new QPushButton(this);
        copy->setObjectName(QStringLiteral("Zwischenablage"));
        copy->setGeometry(164, 257, 25, 21);
        connect(copy, &QPushButton::clicked, this,
                [this] { QGuiApplication::clipboard()->setText(html_->text()); });

        eyedropper_ = std::make_unique<Eyedropper>(
            zoom_, Eyedropper::Hooks{.setSwatch = [this](core::TColor c) { swatch_->setColor(c); },
                                     .setColor = [this](core::TColor c) { setColor(c); }});
        connect(zoom_, &TJvZoom::mouseDown, this,
                [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
                    eyedropper_->press(button);
                });
    }

protected:
    // Screen coordinates, so the position still makes sense once the pointer has left the window.
    void mouseMoveEvent(QMouseEvent* event) override { eyedropper_->move(event->globalPosition()); }
    void mouseReleaseEvent(QMouseEvent*) override { eyedropper_->release(); }

private:
    // Each bar that changes runs `cascade` at once, so going from black to #3366CC passes through
    // #330000 and #336600. If no bar changes, `cascade` does not run.
    void setColor(core::TColor c) {
        bars_[0]->setValue(core::GetRValue(c));
        bars_[1]->setValue(core::GetGValue(c));
        bars_[2]->setValue(core::GetBValue(c));
    }
    void cascade() {
        // The casts lose nothing, as the bars' range is 0 to 255.
        const core::TColor c = core::RGB(static_cast<std::uint8_t>(bars_[0]->value()),
                                         static_cast<std::uint8_t>(bars_[1]->value()),
                                         static_cast<std::uint8_t>(bars_[2]->value()));
        html_->setText(QString::fromStdString(core::ColorToHTML(c)));
        swatch_->setColor(c);
    }

    Swatch* swatch_ = new Swatch(this);
    TJvZoom* zoom_ = new TJvZoom(this);
    QScrollBar* bars_[3] = {};
    QLineEdit* html_ = new QLineEdit(this);
    // Declared last and so destroyed first, while the magnifier and the widgets its hooks use
    // still exist.
    std::unique_ptr<Eyedropper> eyedropper_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    PickDemo demo;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Half of the fixed size 476 by 422, which centres the window; a change of size needs a change
    // here.
    demo.move(screen.center() - QPoint(238, 211));
    demo.show();
    return QApplication::exec();
}
