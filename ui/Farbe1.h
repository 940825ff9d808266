// TForm1: the one window of the program. The three channel scroll bars hold the current
// colour; a real change of one of them rebuilds every display (the update cascade).
#pragma once

#include <QWidget>
#include <array>
#include <filesystem>
#include <memory>

#include "core/Color.h"
#include "palette/Palette.h"
#include "ui/Layout.h"

class QColorDialog;
class QComboBox;
class QLineEdit;
class QScrollBar;
class QStackedWidget;
class Eyedropper;
class TColorBox;
class TJvZoom;
class TShape;
namespace platform {
class Screen;
}

// The controls are the window's own members, by their names (MainWindowControls).
class TForm1 : public QWidget, private MainWindowControls {
    Q_OBJECT
public:
    // The palettes are loaded from settingsFiles.load and saved to settingsFiles.save.
    explicit TForm1(palette::SettingsFiles settingsFiles = palette::SettingsPath(),
                    QWidget* parent = nullptr);
    ~TForm1() override;

    // Where system-colour references are resolved: the desktop's palette.
    const core::SystemColors& systemColors() const { return *sys_; }
    // The brush colour of AnzeigeFarbe.
    core::TColor currentColor() const;
    // Sets ScrollBarRot, ScrollBarGruen and ScrollBarBlau to the channels of c, in this order.
    void setColorFromOutside(core::TColor c);

public slots:
    void ScrollRot();
    void ScrollGruen();
    void ScrollBlau();
    void RGBWertumwandlung();
    void AnzeigeHTMLVollChange();
    void OeffnenWindowsDialogClick();
    void ColorBox1Change();
    void ColorBox1DropDown();
    void ScrollBarHellChange();
    void AnzeigeHellMouseDown();
    void ComboBox1Change();
    void ZwischenablageClick();
    void ZwischenablageEndeClick();
    void Auswahl(QLineEdit* edit);
    void KomplimentaerFarben(core::TColor c);
    // Whether `target` takes a drag from `source`: exactly when the source is a swatch and
    // the target is a drop target.
    bool DragOver(const QWidget* target, const QWidget* source) const;
    // The drop of `colour` (the source's brush colour) from `source` on `target`.
    void DragDrop(QWidget* target, QWidget* source, core::TColor colour);
    // An HTML code pasted on `target` (a swatch with the keyboard focus) lands as a dragged
    // swatch of that colour would; false when the target takes no drops.
    bool PasteColor(QWidget* target, core::TColor colour);
    // Shape5 := the mix of Shape4 and Shape3 at the intensity of AuswahlMischung.
    void MixColors();
    // Shape7..Shape21 := the steps from Shape6 to Shape22.
    void Gradient();
    void AuswahlMischungChange();
    void PalAuswahlChange();
    void CFarbenSpeichern();
    void WebButtonClick();
    // The eyedropper: a press on the magnifier starts a pick, the window's mouse moves
    // follow the pointer over the whole screen, any release on the window ends it.
    void JvZoom1MouseDown(Qt::MouseButton button);
    // Space or Enter on the magnifier: a pick led by the keyboard.
    void JvZoom1KeyDown();
    void FormMouseMove(QPointF globalPosition, Qt::MouseButtons buttons = Qt::LeftButton);
    void FormMouseUp();
    // Reads the screen through `screen` instead of the desktop (tests); null: the desktop.
    void UseScreen(platform::Screen* screen);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Places the window, frame included, in the middle of the screen that holds the pointer
    // (the primary screen when no screen does).
    void Centre();
    void CFarbenLaden();
    void Connect();
    void Cascade(QScrollBar* bar, QLineEdit* edit);
    // A channel edit's text as a number; fails with the integer conversion's message.
    int ChannelValue(const QLineEdit* edit) const;
    // The three channel edits read as numbers; fails like the integer conversion.
    core::TColor ChannelColor() const;
    QLineEdit* VisibleNotation() const;
    void SetPosition(QScrollBar* bar, int value);
    bool DragEvent(QWidget* target, QEvent* event);
    // The drop rules for a colour landing on `target`.
    void DropColor(QWidget* target, core::TColor colour);

    palette::SettingsFiles settingsFiles_;
    std::unique_ptr<core::SystemColors> sys_;
    std::unique_ptr<Eyedropper> eyedropper_;
    // A handler stopped at a channel text that is no number: some displays lag the channels
    // until the next complete cascade.
    mutable bool displaysStale_ = false;
    bool centreWithFrame_ = true;
    QColorDialog* ColorDialog1 = nullptr;  // built at the first use
};
