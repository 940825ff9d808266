/*
 * Joins the main window's widgets to form::Behaviour, which holds the handlers. A widget's signal
 * runs through the connections made in Connect() to a behaviour method, and the behaviour answers
 * through the window's Surface methods, which find controls by name in `controls_`. While such a
 * method changes a bar or a text, `quiet_` keeps the resulting signal from returning as user
 * input. Mouse, key, hide and activation events go to the eyedropper, and drops and context menus
 * are passed on by control name. The constructor depends on its order: controls, then behaviour,
 * then connections, then the loading of stored colours.
 */
#include "ui/Farbe1.h"

#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolTip>
#include <QUrl>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/Version.h"
#include "form/Keyboard.h"
#include "palette/Palette.h"
#include "platform/DesktopSystemColors.h"
#include "platform/WebLink.h"
#include "ui/ContrastHints.h"
#include "ui/Eyedropper.h"
#include "ui/FocusHint.h"
#include "ui/Guard.h"
#include "ui/Keyboard.h"
#include "ui/Layout.h"
#include "ui/Pictures.h"
#include "ui/TColorBox.h"
#include "ui/TJvZoom.h"
#include "ui/TShape.h"
#include "ui/Text.h"

using core::TColor;

namespace {

// Keeps the low eight bits: 255 stays 255, 256 would become 0. QColor's channels lie between 0 and
// 255, so nothing is lost here.
std::uint8_t Low8(int value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

// Null gives an empty name. DragEvent() relies on this when a dragged swatch's name matches no
// widget of this window: DragOver() and DragDrop() then pass an empty source name on.
std::string NameOf(const QWidget* control) {
    return control ? Utf8(control->objectName()) : std::string();
}

}  // namespace

TForm1::TForm1(palette::SettingsFiles settingsFiles, QWidget* parent)
    : QWidget(parent), sys_(std::make_unique<platform::DesktopSystemColors>()) {
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8(core::kTitle));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(form::kClientWidth, form::kClientHeight);
    Centre();

    const std::vector<QWidget*> controls = BuildControls(*this, MainWindowLayout(), *sys_);
    static_cast<MainWindowControls&>(*this) = FindMainWindowControls(*this);
    controls_.reserve(controls.size());
    // Names and widgets are paired by index, so BuildControls() must return one widget per layout
    // row in the order of the rows. Otherwise every lookup by name after the first gap would reach
    // the wrong control.
    for (std::size_t i = 0; i < controls.size(); ++i)
        controls_.emplace(MainWindowLayout()[i].name, controls[i]);
    // Made only after `controls_` is filled: the behaviour gets this window as its Surface, and
    // those methods look their controls up there.
    behaviour_ = std::make_unique<form::Behaviour>(static_cast<form::Surface&>(*this),
                                                   std::move(settingsFiles));
    // The keys change the colour at once: the red channel's bar has the focus at start.
    ScrollBarRot->setFocus(Qt::OtherFocusReason);

    std::vector<TShape*> measured(contrastShapes.begin(), contrastShapes.end());
    measured.push_back(Shape23);
    ui::FollowContrast(AnzeigeFarbe, measured, *sys_);
    Connect();
    new ui::FocusHint(*this);
    new ui::Keyboard(
        *this, MainWindowLayout(), controls,
        {.copy =
             [this](TShape* swatch) {
                 ui::Guard(
                     [this, swatch] { Handle([&] { behaviour_->CopySwatch(NameOf(swatch)); }); });
             },
         .paste =
             [this](TShape* swatch, const QString& text) {
                 // If the handler fails, the assignment never happens and the caller is told that
                 // the text was not taken.
                 bool taken = false;
                 ui::Guard([&] { taken = PasteText(swatch, text); });
                 return taken;
             },
         .makeCurrent =
             [this](TShape* swatch) {
                 ui::Guard([this, swatch] {
                     Handle([&] {
                         form::MakeCurrent(*behaviour_, NameOf(swatch), swatch->brushColor());
                     });
                 });
             }});
    // Comes last, when controls, behaviour and connections all exist. Under Guard a failure while
    // loading does not stop the window from being built.
    ui::Guard([this] { behaviour_->CFarbenLaden(); });
}

TForm1::~TForm1() = default;

void TForm1::Centre() {
    // The window opens on the screen that holds the pointer, or on the primary one if no screen
    // lies at that position.
    QScreen* target = QGuiApplication::screenAt(QCursor::pos());
    if (!target)
        target = QGuiApplication::primaryScreen();
    if (target != screen())
        setScreen(target);
    const QRect area = target->availableGeometry();
    const QSize frame = frameGeometry().size();
    // The area's own corner is added because a screen need not start at 0. On a screen whose area
    // starts at x = 1920 and is 1280 wide, a frame of 800 goes to 1920 + (1280 - 800) / 2 = 2160.
    move(area.left() + (area.width() - frame.width()) / 2,
         area.top() + (area.height() - frame.height()) / 2);
}

void TForm1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A window manager frames the window only once it is shown: centred again with the frame
    // the first time it has one.
    if (centreWithFrame_ && frameGeometry().size() != size()) {
        // Cleared before the call, because the move() in Centre() can bring another move event,
        // which would centre the window again. Later moves by the user are left alone for the same
        // reason.
        centreWithFrame_ = false;
        Centre();
    }
}

namespace {

// A row of the window's wiring: connects a control's signal to a handler of the window, run at
// the slot boundary; the handler takes the first of the signal's arguments it names.
using Wire = std::function<void(TForm1*)>;

template <class Control, class Signal, class... Args>
Wire On(Control* control, Signal signal, void (TForm1::*handler)(Args...)) {
    // Nothing is connected yet: the row copies its parts and Connect() runs it later with the
    // window. The window as context object ends the connection with it.
    return [=](TForm1* form) {
        QObject::connect(control, signal, form, [form, handler](Args... args) {
            ui::Guard([&] { (form->*handler)(args...); });
        });
    };
}

// The same for a handler of the behaviour.
template <class Control, class Signal>
Wire On(Control* control, Signal signal, void (form::Behaviour::*handler)()) {
    return [=](TForm1* form) {
        QObject::connect(control, signal, form, [form, handler] {
            ui::Guard([&] { form->Handle([&] { (form->behaviour().*handler)(); }); });
        });
    };
}

}  // namespace

void TForm1::Connect() {
    // The changes the behaviour makes itself run their handlers inside it.
    for (QScrollBar* bar :
         {ScrollBarRot, ScrollBarGruen, ScrollBarBlau, ScrollBarHell, AuswahlMischung}) {
        // The bars share one kind of slot, so each keeps its own copy of the name, which tells the
        // behaviour which bar moved. Signalled() drops the signal when SetPosition() caused it.
        connect(bar, &QScrollBar::valueChanged, this, [this, name = NameOf(bar)] {
            Signalled([&] { behaviour_->PositionChanged(name); });
        });
    }
    connect(AnzeigeHTMLVoll, &QLineEdit::textChanged, this, [this, name = NameOf(AnzeigeHTMLVoll)] {
        Signalled([&] { behaviour_->TextChanged(name); });
    });
    // Needs no check of `quiet_`: QLineEdit sends returnPressed for the key, not for setText().
    connect(AnzeigeHTMLVoll, &QLineEdit::returnPressed, this,
            [this] { ui::Guard([this] { Handle([&] { behaviour_->AnzeigeHTMLVollEnter(); }); }); });
    // The boxes are wired by activated, which Qt sends for a choice by the user but not for
    // setCurrentIndex(). SetIndex() therefore does not start these handlers.
    std::vector<Wire> wiring = {
        On(ComboBox1, &QComboBox::activated, &form::Behaviour::ComboBox1Change),
        On(ColorBox1, &QComboBox::activated, &form::Behaviour::ColorBox1Change),
        On(ColorBox1, &TColorBox::dropDown, &form::Behaviour::ColorBox1DropDown),
        On(PalAuswahl, &QComboBox::activated, &form::Behaviour::PalAuswahlChange),
        On(AnzeigeHell, &TShape::mouseDown, &form::Behaviour::AnzeigeHellMouseDown),
        On(JvZoom1, &TJvZoom::mouseDown, &TForm1::JvZoom1MouseDown),
        On(JvZoom1, &TJvZoom::keyDown, &TForm1::JvZoom1KeyDown),
        On(WebButton, &TImage::clicked, &form::Behaviour::WebButtonClick),
        On(Zwischenablage, &QPushButton::clicked, &form::Behaviour::ZwischenablageClick),
        On(ZwischenablageEnde, &QPushButton::clicked, &form::Behaviour::ZwischenablageEndeClick),
        On(OeffnenWindowsDialog, &QPushButton::clicked,
           &form::Behaviour::OeffnenWindowsDialogClick),
        On(Button1, &QPushButton::clicked, &form::Behaviour::CFarbenSpeichern),
    };
    for (QLineEdit* edit : {AnzeigeRGBRot, AnzeigeRGBGruen, AnzeigeRGBBlau})
        wiring.push_back(
            On(EditEvents::Of(edit), &EditEvents::left, &form::Behaviour::RGBWertumwandlung));
    std::vector<QLineEdit*> displays = {AnzeigeHTMLVoll, AnzeigeRGBVoll, AnzeigeTColor,
                                        FarbeGradient};
    // Control() throws if a name is missing or belongs to another kind of widget, so a mismatch
    // with the layout shows while the window is built and not at the first click.
    for (std::string_view css :
         {"AnzeigeCSSRgb", "AnzeigeCSSHsl", "AnzeigeCSSHwb", "AnzeigeCSSOklch"})
        displays.push_back(Control<QLineEdit>(css));
    displays.insert(displays.end(), contrastEdits.begin(), contrastEdits.end());
    for (const Wire& wire : wiring)
        wire(this);
    for (QLineEdit* edit : displays) {
        connect(EditEvents::Of(edit), &EditEvents::clicked, this, [this, name = NameOf(edit)] {
            ui::Guard([&] { Handle([&] { behaviour_->Auswahl(name); }); });
        });
    }

    // Null stands for the desktop's screen. This call makes the eyedropper; events that arrive
    // earlier in the construction find it null, which is why event(), changeEvent(), hideEvent()
    // and mousePressEvent() test it.
    UseScreen(nullptr);
    // The palette area takes dropped palette files between its swatches, too.
    Farbpaletten->setAcceptDrops(true);
    // Drops arrive as events on their targets.
    for (const auto& [name, control] : controls_) {
        // Decided once, here: a control that accepts no drops by now gets no filter, and
        // DragEvent() will not see its events. The setAcceptDrops() above must therefore stay
        // ahead of this loop.
        if (control->acceptDrops())
            control->installEventFilter(this);
        // A control whose menu is empty at this point never gets one of its own. For the others
        // ShowContextMenu() asks for the items again at each opening, so their content may change.
        if (!behaviour_->ContextMenu(name).empty()) {
            control->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(control, &QWidget::customContextMenuRequested, this,
                    [this, control, name = std::string(name)](QPoint at) {
                        ShowContextMenu(name, control->mapToGlobal(at));
                    });
        }
    }
}

void TForm1::ShowContextMenu(const std::string& name, QPoint global) {
    QMenu menu(this);
    for (const form::MenuItem& item : behaviour_->ContextMenu(name)) {
        // An item without text stands for a separator.
        if (item.text.empty()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QtText(item.text));
        // The command travels as an int in the action's data and is cast back once an item is
        // chosen.
        action->setData(static_cast<int>(item.command));
    }
    // The item triggered, by the mouse, the keyboard or an accessibility tool.
    const QAction* chosen = nullptr;
    connect(&menu, &QMenu::triggered, &menu, [&chosen](const QAction* action) { chosen = action; });
    // An action returned by exec() takes precedence, and the one caught from the signal serves
    // when exec() returns null. If both are null, the menu was closed without a choice and no
    // handler runs.
    if (const QAction* returned = menu.exec(global))
        chosen = returned;
    if (!chosen)
        return;
    const auto command = static_cast<form::Command>(chosen->data().toInt());
    ui::Guard([&] { Handle([&] { behaviour_->MenuChosen(name, command); }); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        if (auto* target = qobject_cast<QWidget*>(watched); target && target->acceptDrops()) {
            // DragEvent() returns true on every path, so the target's own drag and drop handlers
            // never see these events.
            return DragEvent(target, event);
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TForm1::DragEvent(QWidget* target, QEvent* event) {
    // One cast serves all three types, since QDragEnterEvent and QDragMoveEvent derive from
    // QDropEvent. They also share the checks below: entering and moving only answer whether a drop
    // would be taken, and the change itself is made on Drop alone. A swatch is tried first, then
    // files, then text.
    auto* drop = static_cast<QDropEvent*>(event);
    const QMimeData* data = drop->mimeData();
    TColor colour = 0;
    QString sourceName;
    QWidget* source = nullptr;
    const bool swatch = ReadSwatchMimeData(data, colour, sourceName);
    if (swatch) {
        source = findChild<QWidget*>(sourceName);
    } else if (data && data->hasUrls() && behaviour_->TakesFiles(NameOf(target))) {
        // A palette file from a file manager: the first local file is imported.
        QString path;
        // Addresses that are not local files are passed over. Of a web address, a.gpl and b.gpl
        // dropped together, a.gpl is imported and b.gpl ignored; with no local file at all the
        // drop is refused.
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile()) {
                path = url.toLocalFile();
                break;
            }
        }
        if (path.isEmpty()) {
            drop->ignore();
            return true;
        }
        // Declared a copy, whatever the source proposed: after a move a file manager may remove
        // its original.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (event->type() == QEvent::Drop) {
            ui::Guard([&] { Handle([&] { behaviour_->ImportPalette(Utf8(path)); }); });
        }
        return true;
    } else if (data && data->hasText()) {
        // Text from another program: a colour lands as a dropped swatch would.
        const std::string text = Utf8(data->text());
        // Files over a control that does not take them also get here if their data carries text as
        // well; that text then decides.
        if (!behaviour_->TakesText(NameOf(target), text)) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (event->type() == QEvent::Drop) {
            ui::Guard([&] { Handle([&] { behaviour_->PasteText(NameOf(target), text); }); });
        }
        return true;
    }
    // Reached by swatches, and by data that fits none of the kinds above. The latter has no source
    // widget, so the behaviour is asked with an empty source name.
    if (!DragOver(target, source)) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (event->type() == QEvent::Drop) {
        ui::Guard([this, target, source, colour] { DragDrop(target, source, colour); });
    }
    return true;
}

void TForm1::Signalled(const std::function<void()>& handler) {
    // Used for signals that Qt also sends when the program sets a value. Those set by
    // SetPosition() and SetText() are dropped here, so the behaviour is not called back for its
    // own change.
    if (!quiet_)
        ui::Guard(handler);
}

// The handlers live in the behaviour; these run them for callers that hold the window, as Qt
// runs a handler: within another handler a failure goes on to it, outside any it is shown.
void TForm1::Handle(const std::function<void()>& handler) {
    ui::Forward([&] { ui::Guard(handler); });
}

bool TForm1::DragOver(const QWidget* target, const QWidget* source) const {
    return behaviour_->DragOver(NameOf(target), NameOf(source));
}

void TForm1::DragDrop(QWidget* target, QWidget* source, TColor colour) {
    Handle([&] { behaviour_->DragDrop(NameOf(target), NameOf(source), colour); });
}

bool TForm1::PasteText(QWidget* target, const QString& text) {
    bool taken = false;
    Handle([&] { taken = form::PasteText(*behaviour_, NameOf(target), Utf8(text)); });
    return taken;
}

TColor TForm1::currentColor() const {
    return behaviour_->currentColor();
}

void TForm1::setColorFromOutside(TColor c) {
    Handle([&] { behaviour_->setColorFromOutside(c); });
}

QWidget* TForm1::Control(std::string_view name) const {
    const auto found = controls_.find(name);
    // Names come from the code and the layout, not from the user, so an unknown one is a
    // programming error and not a case for callers to handle.
    if (found == controls_.end())
        throw std::logic_error("no control " + std::string(name));
    return found->second;
}

template <class T>
T* TForm1::Control(std::string_view name) const {
    // The cast checks the widget's real class and gives null on a mismatch, so a wrong name ends
    // in an exception and not in a pointer of the wrong type.
    auto* control = qobject_cast<T*>(Control(name));
    if (!control)
        throw std::logic_error("control " + std::string(name) + " is of another kind");
    return control;
}

int TForm1::Position(std::string_view bar) const {
    return Control<QScrollBar>(bar)->value();
}

void TForm1::SetPosition(std::string_view bar, int value) {
    // setValue() sends valueChanged before it returns, while the flag is still set. The rollback
    // restores the flag's former value, also when an exception leaves the method, so a call made
    // while it was already set does not end the quiet too early.
    const QScopedValueRollback quiet(quiet_, true);
    Control<QScrollBar>(bar)->setValue(value);
}

std::string TForm1::Text(std::string_view edit) const {
    return Utf8(Control<QLineEdit>(edit)->text());
}

bool TForm1::SetText(std::string_view edit, const std::string& text) {
    const QScopedValueRollback quiet(quiet_, true);
    auto* control = Control<QLineEdit>(edit);
    // Compared with what the edit holds afterwards and not with `text`, because QLineEdit may
    // alter what it is given. With a maximum length of 7, "#1234567" is kept as "#123456"; if that
    // was there before, the result is false.
    const QString before = control->text();
    control->setText(QtText(text));
    return control->text() != before;
}

void TForm1::SelectAll(std::string_view edit) {
    Control<QLineEdit>(edit)->selectAll();
}

TColor TForm1::Color(std::string_view swatch) const {
    return Control<TShape>(swatch)->brushColor();
}

void TForm1::SetColor(std::string_view swatch, TColor colour) {
    // Needs no `quiet_`: Connect() leads no colour change of a swatch to the behaviour. The
    // contrast hints do listen to this change and renew themselves.
    Control<TShape>(swatch)->setBrushColor(colour);
}

void TForm1::SetVisible(std::string_view control, bool visible) {
    Control(control)->setVisible(visible);
}

int TForm1::Index(std::string_view control) const {
    QWidget* w = Control(control);
    // The same name lookup serves page stacks and combo boxes, here as in SetIndex() and Count().
    // Whatever is not a stack must be a combo box, or Control() throws.
    if (auto* pages = qobject_cast<QStackedWidget*>(w))
        return pages->currentIndex();
    return Control<QComboBox>(control)->currentIndex();
}

void TForm1::SetIndex(std::string_view control, int index) {
    QWidget* w = Control(control);
    if (auto* pages = qobject_cast<QStackedWidget*>(w)) {
        pages->setCurrentIndex(index);
        return;
    }
    const QScopedValueRollback quiet(quiet_, true);
    Control<QComboBox>(control)->setCurrentIndex(index);
}

int TForm1::Count(std::string_view control) const {
    QWidget* w = Control(control);
    if (auto* pages = qobject_cast<QStackedWidget*>(w))
        return pages->count();
    return Control<QComboBox>(control)->count();
}

TColor TForm1::SelectedColor() const {
    return ColorBox1->selectedColor();
}

void TForm1::SetNoneColor(TColor colour) {
    ColorBox1->setNoneColorColor(colour);
}

void TForm1::SetDroppedWidth(int width) {
    ColorBox1->setDroppedWidth(width);
}

void TForm1::SetClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QtText(text));
}

std::string TForm1::ClipboardText() const {
    return Utf8(QGuiApplication::clipboard()->text());
}

void TForm1::SetNote(std::string_view control, const std::string& note) {
    QWidget* w = Control(control);
    // An empty note brings back the hint from the control's layout row, or clears the tooltip if
    // there is no such row. The accessible description holds the note alone and becomes empty with
    // it.
    const form::ControlRow* row = form::FindRow(form::MainWindowLayout(), control);
    const QString hint = row ? QtText(row->hint) : QString();
    w->setToolTip(note.empty() ? hint : QtText(note));
    w->setAccessibleDescription(QtText(note));
    // Shown at once beside the control, as its tooltip would be.
    if (note.empty()) {
        // Qt shows one tooltip at a time for the whole program, so this also hides one that
        // belongs to another control.
        QToolTip::hideText();
    } else if (w->isVisible()) {
        QToolTip::showText(w->mapToGlobal(QPoint(0, w->height())), QtText(note), w);
    }
}

std::optional<form::FileChoice> TForm1::ChooseFile(const form::FileDialog& dialog) {
    // A chooser that has been set replaces both dialogs, and the remembered folder is then neither
    // used nor changed.
    if (fileChooser_)
        return fileChooser_(dialog);
    QStringList filters;
    // Builds Qt's filter form: the name "Palette" with the pattern "*.gpl" becomes "Palette
    // (*.gpl)". The entries are joined by ";;" for the dialog.
    for (const form::FileDialog::Filter& f : dialog.filters)
        filters << QtText(f.name) + " (" + QtText(f.pattern) + ")";
    QString chosenFilter;
    const QString folder = fileFolder_.isEmpty() ? QDir::homePath() : fileFolder_;
    const QString path =
        dialog.save ? QFileDialog::getSaveFileName(this, QtText(dialog.title),
                                                   folder + "/" + QtText(dialog.suggestedName),
                                                   filters.join(";;"), &chosenFilter)
                    : QFileDialog::getOpenFileName(this, QtText(dialog.title), folder,
                                                   filters.join(";;"), &chosenFilter);
    // An empty path means the dialog was cancelled. The folder is remembered only after a choice,
    // so cancelling leaves the next dialog where this one started.
    if (path.isEmpty())
        return std::nullopt;
    fileFolder_ = QFileInfo(path).absolutePath();
    // The position in `filters` equals that in `dialog.filters`, as both were filled in the same
    // order. It is -1 if the dialog reports a filter not in the list, and two filters with the
    // same name and pattern both give the first one's index.
    return form::FileChoice{Utf8(path), static_cast<int>(filters.indexOf(chosenFilter))};
}

void TForm1::ShowMessage(const std::string& message) {
    auto* box = new QMessageBox(QMessageBox::Information, QString::fromUtf8(core::kProductName),
                                QtText(message), QMessageBox::Ok, this);
    box->setObjectName("Meldung");
    // open() returns at once while the box is still on screen, so the box lives on the heap and
    // deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

std::optional<TColor> TForm1::ChooseColor(TColor preset) {
    // Built at its first use: it takes as long to build as the rest of the window.
    if (!ColorDialog1) {
        ColorDialog1 = new QColorDialog(this);
        ColorDialog1->setObjectName("ColorDialog1");
        // With Qt's own dialog the German texts that SetUpAppearance() installs apply; a native
        // one would bring its own.
        ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
    }
    // Set at every call, because the dialog is kept and would otherwise open with the colour of
    // its last use. A system colour is resolved to a plain one through `sys_`.
    ColorDialog1->setCurrentColor(ToQColor(preset, *sys_));
    if (ColorDialog1->exec() != QDialog::Accepted)
        return std::nullopt;
    const QColor q = ColorDialog1->currentColor();
    return core::RGB(Low8(q.red()), Low8(q.green()), Low8(q.blue()));
}

bool TForm1::OpenWebSite() {
    return platform::OpenWebSite();
}

void TForm1::Close() {
    close();
}

void TForm1::ShowError(const std::string& message) {
    ui::Report(QtText(message));
}

void TForm1::UseScreen(platform::Screen* screen) {
    // Replaces the eyedropper and whatever pick it was running. The hooks left out, showMessage
    // and capture, fall back to ui::Report() and the window's own grabs. setSwatch only paints the
    // display, while setColor goes through the behaviour and so changes the current colour.
    eyedropper_ = std::make_unique<Eyedropper>(
        JvZoom1,
        Eyedropper::Hooks{
            .setSwatch = [this](TColor c) { AnzeigeFarbe->setBrushColor(c); },
            .setColor = [this](TColor c) { setColorFromOutside(c); },
            .currentColor = [this] { return currentColor(); },
        },
        screen);
}

void TForm1::JvZoom1MouseDown(Qt::MouseButton button) {
    eyedropper_->press(button);
}

void TForm1::JvZoom1KeyDown() {
    eyedropper_->pressKey();
}

void TForm1::FormMouseMove(QPointF globalPosition, Qt::MouseButtons buttons) {
    // Any button counts as held, not just the left one that starts a pick.
    eyedropper_->move(globalPosition, buttons != Qt::NoButton);
}

void TForm1::FormMouseUp() {
    eyedropper_->release();
}

bool TForm1::event(QEvent* event) {
    const QEvent::Type type = event->type();
    const bool key =
        type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
    // During a pick the window holds the keyboard: no key reaches a control.
    if (key && eyedropper_ && eyedropper_->picking()) {
        // Only a press is passed to the pick, but all three types are accepted, and the answer of
        // key() is not used. An accepted ShortcutOverride makes Qt deliver the key as an ordinary
        // press and not run a shortcut with it, so Escape, for example, reaches the pick.
        if (type == QEvent::KeyPress) {
            const auto* press = static_cast<QKeyEvent*>(event);
            ui::Guard([this, k = press->key(), m = press->modifiers()] { eyedropper_->key(k, m); });
        }
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

// A pick holds the pointer through the window's grab; a window manager that hides, minimises
// or deactivates the window takes the grab away, and the release never comes.
void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The same event type also reports the window becoming active or being restored, so the
    // present state is checked as well.
    const bool lost = (event->type() == QEvent::ActivationChange && !isActiveWindow()) ||
                      (event->type() == QEvent::WindowStateChange && isMinimized());
    if (lost && eyedropper_)
        ui::Guard([this] { eyedropper_->captureLost(); });
}

void TForm1::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (eyedropper_)
        ui::Guard([this] { eyedropper_->captureLost(); });
}

void TForm1::mouseMoveEvent(QMouseEvent* event) {
    const QPointF position = event->globalPosition();
    const Qt::MouseButtons buttons = event->buttons();
    // Moves outside a pick come through here too; Eyedropper::move() drops them.
    ui::Guard([this, position, buttons] { FormMouseMove(position, buttons); });
}

// During a pick the window holds the mouse: a press anywhere is the click that may end it.
void TForm1::mousePressEvent(QMouseEvent* event) {
    if (eyedropper_ && eyedropper_->picking()) {
        ui::Guard([this] { eyedropper_->pressDuringPick(); });
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TForm1::mouseReleaseEvent(QMouseEvent*) {
    // Which button went up is not passed on, so the release of any button reaches the pick.
    ui::Guard([this] { FormMouseUp(); });
}
