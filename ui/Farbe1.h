// TForm1: the one window of the program, the Qt front end of the window's behaviour
// (form/Behaviour.h): its widgets are the behaviour's surface, their signals run its handlers.
#pragma once

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/Color.h"
#include "form/Behaviour.h"
#include "form/Surface.h"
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
class TForm1 : public QWidget, private MainWindowControls, private form::Surface {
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
    // Answers the file dialogs instead of Qt's (tests); empty: Qt's dialog.
    void UseFileChooser(
        std::function<std::optional<form::FileChoice>(const form::FileDialog&)> chooser) {
        fileChooser_ = std::move(chooser);
    }

    // The window's behaviour: its handlers have the names of the window's handlers. Handle()
    // runs one for a caller outside the window as a Qt handler runs (a failure inside another
    // handler goes on to it, outside any it is shown), e.g.
    // form.Handle([&] { form.behaviour().MixColors(); }).
    form::Behaviour& behaviour() { return *behaviour_; }
    void Handle(const std::function<void()>& handler);

    // Whether `target` takes a drag from `source`: exactly when the source is a swatch and
    // the target is a drop target.
    bool DragOver(const QWidget* target, const QWidget* source) const;
    // The drop of `colour` (the source's brush colour) from `source` on `target`.
    void DragDrop(QWidget* target, QWidget* source, core::TColor colour);
    // Text pasted on `target` (a swatch with the keyboard focus): an HTML code lands as a
    // dragged swatch of that colour would; false when it is no code or the target takes no
    // drops.
    bool PasteText(QWidget* target, const QString& text);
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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Places the window, frame included, in the middle of the screen that holds the pointer
    // (the primary screen when no screen does).
    void Centre();
    void Connect();
    bool DragEvent(QWidget* target, QEvent* event);
    // The context menu of the control named `name` at `global`, when it has one.
    void ShowContextMenu(const std::string& name, QPoint global);
    // Runs a signal's handler, unless the signal comes from a change the behaviour made.
    void Signalled(const std::function<void()>& handler);

    // The behaviour's surface: the widgets by their names. Setters emit no handler's signal.
    QWidget* Control(std::string_view name) const;
    template <class T>
    T* Control(std::string_view name) const;
    int Position(std::string_view bar) const override;
    void SetPosition(std::string_view bar, int value) override;
    std::string Text(std::string_view edit) const override;
    bool SetText(std::string_view edit, const std::string& text) override;
    void SelectAll(std::string_view edit) override;
    core::TColor Color(std::string_view swatch) const override;
    void SetColor(std::string_view swatch, core::TColor colour) override;
    void SetVisible(std::string_view control, bool visible) override;
    int Index(std::string_view control) const override;
    void SetIndex(std::string_view control, int index) override;
    int Count(std::string_view control) const override;
    core::TColor SelectedColor() const override;
    void SetNoneColor(core::TColor colour) override;
    void SetDroppedWidth(int width) override;
    const core::SystemColors& Sys() const override { return *sys_; }
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() const override;
    void SetNote(std::string_view control, const std::string& note) override;
    std::optional<form::FileChoice> ChooseFile(const form::FileDialog& dialog) override;
    void ShowMessage(const std::string& message) override;
    std::optional<core::TColor> ChooseColor(core::TColor preset) override;
    bool OpenWebSite() override;
    void Close() override;
    void ShowError(const std::string& message) override;

    std::unique_ptr<core::SystemColors> sys_;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    // The controls by their rows' names.
    std::unordered_map<std::string_view, QWidget*, NameHash, std::equal_to<>> controls_;
    std::unique_ptr<form::Behaviour> behaviour_;
    std::unique_ptr<Eyedropper> eyedropper_;
    // Set while the behaviour changes a control: the change's signal runs no handler.
    bool quiet_ = false;
    bool centreWithFrame_ = true;
    QColorDialog* ColorDialog1 = nullptr;  // built at the first use
    std::function<std::optional<form::FileChoice>(const form::FileDialog&)> fileChooser_;
    QString fileFolder_;  // where the last file dialog ended
};
