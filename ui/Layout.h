// The Qt translation of the window's control table (form/Layout.h): the widgets of its rows.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "core/Color.h"
#include "form/Layout.h"
#include "ui/Pictures.h"
#include "ui/TShape.h"
#include "ui/Text.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QStackedWidget;
class QWidget;
class TColorBox;
class TJvZoom;

// The rows of the control table, for the Qt program's code under their short names.
using form::ControlRow;
using form::Drag;
using form::Kind;
using form::MainWindowLayout;
using form::StartsDrags;
using form::TakesDrops;

// Creates the controls of `rows` as children of `form` (or of the row named as parent),
// painting swatches through `sys`, and chains those that take the keyboard focus in the
// window's reading order: area by area, top to bottom and left to right. Gives the control of
// each row, in the order of `rows`.
std::vector<QWidget*> BuildControls(QWidget& form, std::span<const ControlRow> rows,
                                    const core::SystemColors& sys);

// The frame that marks the control with the keyboard focus, drawn inside `rect` of `control`.
void PaintFocusFrame(QWidget& control, const QRect& rect);

// The named controls of the main window, each of the kind its row makes.
struct MainWindowControls {
    TShape* AnzeigeFarbe = nullptr;
    TJvZoom* JvZoom1 = nullptr;
    TShape* AnzeigeHell = nullptr;
    QScrollBar* ScrollBarRot = nullptr;
    QScrollBar* ScrollBarGruen = nullptr;
    QScrollBar* ScrollBarBlau = nullptr;
    QScrollBar* ScrollBarHell = nullptr;
    QLineEdit* AnzeigeRGBRot = nullptr;
    QLineEdit* AnzeigeRGBGruen = nullptr;
    QLineEdit* AnzeigeRGBBlau = nullptr;
    QLineEdit* AnzeigeHTMLVoll = nullptr;
    QLineEdit* AnzeigeRGBVoll = nullptr;
    QLineEdit* AnzeigeTColor = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* Zwischenablage = nullptr;
    QPushButton* ZwischenablageEnde = nullptr;
    TColorBox* ColorBox1 = nullptr;
    QPushButton* OeffnenWindowsDialog = nullptr;
    QComboBox* PalAuswahl = nullptr;
    QStackedWidget* Farbpaletten = nullptr;
    QPushButton* Button1 = nullptr;
    TShape* Shape3 = nullptr;
    TShape* Shape4 = nullptr;
    TShape* Shape5 = nullptr;
    TShape* Shape6 = nullptr;
    TShape* Shape22 = nullptr;
    TShape* Shape23 = nullptr;
    QLineEdit* FarbeGradient = nullptr;
    QScrollBar* AuswahlMischung = nullptr;
    TImage* WebButton = nullptr;
    std::array<TShape*, 15> strip{};            // Shape7..Shape21
    std::array<TShape*, 6> contrastShapes{};    // AnzeigeFarbePal1..6
    std::array<QLineEdit*, 6> contrastEdits{};  // FarbePal1..6
    std::array<TShape*, 48> swatches{};         // CFarbe1..CFarbe48
};

// The controls of MainWindowLayout() built in `form`. Throws std::logic_error naming the first
// one that is missing or of another kind.
MainWindowControls FindMainWindowControls(const QWidget& form);

// The exit and the click of an edit as signals: left() when the focus goes to another control
// of the window (not when another window or a popup takes it), clicked() at a mouse release.
class EditEvents : public QObject {
    Q_OBJECT
public:
    // The events of `edit`, made at the first call.
    static EditEvents* Of(QLineEdit* edit);

signals:
    void left();
    void clicked(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EditEvents(QLineEdit* edit);
};
