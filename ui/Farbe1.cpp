#include "ui/Farbe1.h"

#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "core/Version.h"
#include "palette/Palette.h"
#include "platform/DesktopSystemColors.h"
#include "platform/WebLink.h"
#include "ui/ContrastHints.h"
#include "ui/Eyedropper.h"
#include "ui/Guard.h"
#include "ui/Keyboard.h"
#include "ui/Layout.h"
#include "ui/Pictures.h"
#include "ui/TColorBox.h"
#include "ui/TJvZoom.h"
#include "ui/TShape.h"

using core::TColor;

namespace {

std::uint8_t Low8(int value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

}  // namespace

TForm1::TForm1(palette::SettingsFiles settingsFiles, QWidget* parent)
    : QWidget(parent),
      settingsFiles_(std::move(settingsFiles)),
      sys_(std::make_unique<platform::DesktopSystemColors>()) {
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8(core::kTitle));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(form::kClientWidth, form::kClientHeight);
    Centre();

    BuildControls(*this, MainWindowLayout(), *sys_);
    static_cast<MainWindowControls&>(*this) = FindMainWindowControls(*this);
    // The keys change the colour at once: the red channel's bar has the focus at start.
    ScrollBarRot->setFocus(Qt::OtherFocusReason);

    std::vector<TShape*> measured(contrastShapes.begin(), contrastShapes.end());
    measured.push_back(Shape23);
    ui::FollowContrast(AnzeigeFarbe, measured, *sys_);
    Connect();
    new ui::Keyboard(*this, {.paste =
                                 [this](QWidget* target, TColor colour) {
                                     bool taken = false;
                                     ui::Guard([&] { taken = PasteColor(target, colour); });
                                     return taken;
                                 },
                             .makeCurrent =
                                 [this](TShape* swatch) {
                                     ui::Guard([this, swatch] {
                                         DragDrop(AnzeigeFarbe, swatch, swatch->brushColor());
                                     });
                                 }});
    ui::Guard([this] { CFarbenLaden(); });
}

TForm1::~TForm1() = default;

void TForm1::Centre() {
    QScreen* target = QGuiApplication::screenAt(QCursor::pos());
    if (!target)
        target = QGuiApplication::primaryScreen();
    if (target != screen())
        setScreen(target);
    const QRect area = target->availableGeometry();
    const QSize frame = frameGeometry().size();
    move(area.left() + (area.width() - frame.width()) / 2,
         area.top() + (area.height() - frame.height()) / 2);
}

void TForm1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A window manager frames the window only once it is shown: centred again with the frame
    // the first time it has one.
    if (centreWithFrame_ && frameGeometry().size() != size()) {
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
    return [=](TForm1* form) {
        QObject::connect(control, signal, form, [form, handler](Args... args) {
            ui::Guard([&] { (form->*handler)(args...); });
        });
    };
}

}  // namespace

void TForm1::Connect() {
    std::vector<Wire> wiring = {
        On(ScrollBarRot, &QScrollBar::valueChanged, &TForm1::ScrollRot),
        On(ScrollBarGruen, &QScrollBar::valueChanged, &TForm1::ScrollGruen),
        On(ScrollBarBlau, &QScrollBar::valueChanged, &TForm1::ScrollBlau),
        On(ScrollBarHell, &QScrollBar::valueChanged, &TForm1::ScrollBarHellChange),
        On(AuswahlMischung, &QScrollBar::valueChanged, &TForm1::AuswahlMischungChange),
        On(AnzeigeHTMLVoll, &QLineEdit::textChanged, &TForm1::AnzeigeHTMLVollChange),
        On(ComboBox1, &QComboBox::activated, &TForm1::ComboBox1Change),
        On(ColorBox1, &QComboBox::activated, &TForm1::ColorBox1Change),
        On(ColorBox1, &TColorBox::dropDown, &TForm1::ColorBox1DropDown),
        On(PalAuswahl, &QComboBox::activated, &TForm1::PalAuswahlChange),
        On(AnzeigeHell, &TShape::mouseDown, &TForm1::AnzeigeHellMouseDown),
        On(JvZoom1, &TJvZoom::mouseDown, &TForm1::JvZoom1MouseDown),
        On(JvZoom1, &TJvZoom::keyDown, &TForm1::JvZoom1KeyDown),
        On(WebButton, &TImage::clicked, &TForm1::WebButtonClick),
        On(Zwischenablage, &QPushButton::clicked, &TForm1::ZwischenablageClick),
        On(ZwischenablageEnde, &QPushButton::clicked, &TForm1::ZwischenablageEndeClick),
        On(OeffnenWindowsDialog, &QPushButton::clicked, &TForm1::OeffnenWindowsDialogClick),
        On(Button1, &QPushButton::clicked, &TForm1::CFarbenSpeichern),
    };
    for (QLineEdit* edit : {AnzeigeRGBRot, AnzeigeRGBGruen, AnzeigeRGBBlau})
        wiring.push_back(On(EditEvents::Of(edit), &EditEvents::left, &TForm1::RGBWertumwandlung));
    std::vector<QLineEdit*> displays = {AnzeigeHTMLVoll, AnzeigeRGBVoll, AnzeigeTColor,
                                        FarbeGradient};
    displays.insert(displays.end(), contrastEdits.begin(), contrastEdits.end());
    for (QLineEdit* edit : displays)
        wiring.push_back(On(EditEvents::Of(edit), &EditEvents::clicked, &TForm1::Auswahl));
    for (const Wire& wire : wiring)
        wire(this);

    UseScreen(nullptr);
    // Drops arrive as events on their targets.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->acceptDrops() && w->property(kDragProperty).isValid())
            w->installEventFilter(this);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        if (auto* target = qobject_cast<QWidget*>(watched); target && target->acceptDrops()) {
            return DragEvent(target, event);
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TForm1::DragEvent(QWidget* target, QEvent* event) {
    auto* drop = static_cast<QDropEvent*>(event);
    TColor colour = 0;
    QString sourceName;
    QWidget* source = nullptr;
    if (ReadSwatchMimeData(drop->mimeData(), colour, sourceName)) {
        source = findChild<QWidget*>(sourceName);
    }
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

namespace {

Drag DragOf(const QWidget* w) {
    const QVariant role = w ? w->property(kDragProperty) : QVariant();
    return role.isValid() ? static_cast<Drag>(role.toInt()) : Drag::None;
}

}  // namespace

bool TForm1::DragOver(const QWidget* target, const QWidget* source) const {
    return qobject_cast<const TShape*>(source) && TakesDrops(DragOf(target));
}

void TForm1::DragDrop(QWidget* target, QWidget* source, TColor colour) {
    if (qobject_cast<TShape*>(source))
        DropColor(target, colour);
}

bool TForm1::PasteColor(QWidget* target, TColor colour) {
    if (!TakesDrops(DragOf(target)))
        return false;
    DropColor(target, colour);
    return true;
}

void TForm1::DropColor(QWidget* target, TColor colour) {
    // Only the controls with drop rules react; the contrast swatches take drops unchanged.
    const Drag role = DragOf(target);
    if (!form::ChangesOnDrop(role))
        return;
    // A swatch may hold a system-colour reference: what is taken apart, mixed or written
    // as a code is the colour the swatch shows.
    const TColor shown = core::ColorToRGB(colour, *sys_);
    const QString code = QString::fromStdString(core::ColorToHTML(shown));
    if (auto* shape = qobject_cast<TShape*>(target)) {
        shape->setBrushColor(shape == AnzeigeFarbe ? shown : colour);
        if (shape == AnzeigeFarbe)
            setColorFromOutside(shown);
        if (shape == Shape6 || shape == Shape22)
            Gradient();
        if (shape == Shape3 || shape == Shape4)
            MixColors();
        if (shape == Shape23)
            FarbeGradient->setText(code);
    } else if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        edit->setText(code);
        Shape23->setBrushColor(colour);
    }
}

void TForm1::MixColors() {
    Shape5->setBrushColor(core::MixColors(core::ColorToRGB(Shape4->brushColor(), *sys_),
                                          core::ColorToRGB(Shape3->brushColor(), *sys_),
                                          AuswahlMischung->value() & 0xFF));
}

void TForm1::Gradient() {
    const std::array<TColor, 15> steps =
        core::Gradient(core::ColorToRGB(Shape6->brushColor(), *sys_),
                       core::ColorToRGB(Shape22->brushColor(), *sys_));
    for (int k = 0; k < 15; ++k)
        strip[k]->setBrushColor(steps[k]);
}

void TForm1::AuswahlMischungChange() {
    MixColors();
}

TColor TForm1::currentColor() const {
    return AnzeigeFarbe->brushColor();
}

void TForm1::SetPosition(QScrollBar* bar, int value) {
    ui::Forward([bar, value] { bar->setValue(value); });
}

void TForm1::setColorFromOutside(TColor c) {
    SetPosition(ScrollBarRot, core::GetRValue(c));
    SetPosition(ScrollBarGruen, core::GetGValue(c));
    SetPosition(ScrollBarBlau, core::GetBValue(c));
}

int TForm1::ChannelValue(const QLineEdit* edit) const {
    try {
        return core::StrToInt(edit->text().toStdString());
    } catch (const core::ConversionError&) {
        // The handler stops here: what it had still to write now lags the channels.
        displaysStale_ = true;
        throw;
    }
}

TColor TForm1::ChannelColor() const {
    const int r = ChannelValue(AnzeigeRGBRot);
    const int g = ChannelValue(AnzeigeRGBGruen);
    const int b = ChannelValue(AnzeigeRGBBlau);
    return core::RGB(Low8(r), Low8(g), Low8(b));
}

void TForm1::ScrollRot() {
    Cascade(ScrollBarRot, AnzeigeRGBRot);
}
void TForm1::ScrollGruen() {
    Cascade(ScrollBarGruen, AnzeigeRGBGruen);
}
void TForm1::ScrollBlau() {
    Cascade(ScrollBarBlau, AnzeigeRGBBlau);
}

void TForm1::Cascade(QScrollBar* bar, QLineEdit* edit) {
    edit->setText(QString::number(bar->value()));
    const std::string html = core::HTMLNotation(
        ChannelValue(AnzeigeRGBRot), ChannelValue(AnzeigeRGBGruen), ChannelValue(AnzeigeRGBBlau));
    ui::Forward([&] { AnzeigeHTMLVoll->setText(QString::fromStdString(html)); });
    AnzeigeRGBVoll->setText(QString::fromStdString(core::RGBNotation(
        AnzeigeRGBRot->text().toStdString(), AnzeigeRGBGruen->text().toStdString(),
        AnzeigeRGBBlau->text().toStdString())));
    // Qt paints every widget double-buffered; the intermediate colours never flicker.
    const TColor c = ChannelColor();
    AnzeigeFarbe->setBrushColor(c);
    AnzeigeHell->setBrushColor(c);
    ColorBox1->setNoneColorColor(c);
    AnzeigeTColor->setText(QString::fromStdString(core::ColorToString(c)));
    KomplimentaerFarben(c);
    displaysStale_ = false;
}

void TForm1::KomplimentaerFarben(TColor c) {
    const std::array<TColor, 6> colors = core::KomplimentaerFarben(c, *sys_);
    for (int i = 0; i < 6; ++i)
        contrastShapes[i]->setBrushColor(colors[i]);
    for (int i = 0; i < 6; ++i) {
        contrastEdits[i]->setText(
            QString::fromStdString(core::ColorToHTML(contrastShapes[i]->brushColor())));
    }
}

void TForm1::RGBWertumwandlung() {
    QLineEdit* edits[] = {AnzeigeRGBRot, AnzeigeRGBGruen, AnzeigeRGBBlau};
    QScrollBar* bars[] = {ScrollBarRot, ScrollBarGruen, ScrollBarBlau};
    // Every channel that holds a number is taken, even when another one does not: a typed
    // value left beside a bar at another position would become the current colour's channel
    // at the next cascade, while the bar still showed the old value.
    std::exception_ptr failure;
    std::optional<int> values[3];
    for (int i = 0; i < 3; ++i) {
        try {
            values[i] = std::clamp(ChannelValue(edits[i]), 0, 255);
        } catch (const core::ConversionError&) {
            failure = failure ? failure : std::current_exception();
        }
    }
    // A clamped value whose bar is already there runs no cascade; the edit would keep showing
    // the typed number ("300" beside a bar at 255, "007" beside one at 7), and the next cascade
    // would take its low eight bits.
    bool rewritten = false;
    for (int i = 0; i < 3; ++i) {
        const QString position = QString::number(bars[i]->value());
        if (values[i] == bars[i]->value() && edits[i]->text() != position) {
            edits[i]->setText(position);
            rewritten = true;
        }
    }
    bool moved = false;
    for (int i = 0; i < 3; ++i) {
        if (!values[i] || bars[i]->value() == *values[i])
            continue;
        moved = true;
        try {
            SetPosition(bars[i], *values[i]);
        } catch (const core::ConversionError&) {
            failure = failure ? failure : std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    // The channels were mended without a change of position: the displays still show what a
    // cascade made of the typed text, or what they showed when a handler stopped at a channel
    // text. A moved bar has run the cascade on the mended texts already.
    if (!moved && (rewritten || displaysStale_))
        Cascade(ScrollBarBlau, AnzeigeRGBBlau);
}

void TForm1::AnzeigeHTMLVollChange() {
    const std::string typed = AnzeigeHTMLVoll->text().toStdString();
    if (core::IsValidHTMLText(typed))
        setColorFromOutside(core::HTMLToColor(typed, currentColor()));
    const QString text = AnzeigeHTMLVoll->text();
    const bool hash = text.startsWith(QLatin1Char('#'));
    if ((text.size() == 7 && hash) || (text.size() == 6 && !hash))
        AnzeigeHTMLVoll->selectAll();
}

void TForm1::OeffnenWindowsDialogClick() {
    // Built at its first use: it takes as long to build as the rest of the window.
    if (!ColorDialog1) {
        ColorDialog1 = new QColorDialog(this);
        ColorDialog1->setObjectName("ColorDialog1");
        ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
    }
    TColor chosen = currentColor();
    ColorDialog1->setCurrentColor(ToQColor(chosen, *sys_));
    if (ColorDialog1->exec() == QDialog::Accepted) {
        const QColor q = ColorDialog1->currentColor();
        chosen = core::RGB(Low8(q.red()), Low8(q.green()), Low8(q.blue()));
        AnzeigeFarbe->setBrushColor(chosen);
    }
    // After a cancel this is the preset colour, so nothing changes.
    setColorFromOutside(core::ColorToRGB(chosen, *sys_));
}

void TForm1::ColorBox1Change() {
    setColorFromOutside(core::ColorToRGB(ColorBox1->selectedColor(), *sys_));
}

void TForm1::ColorBox1DropDown() {
    ColorBox1->setDroppedWidth(200);
}

void TForm1::ScrollBarHellChange() {
    AnzeigeHell->setBrushColor(
        core::AdjustBrightness(ChannelColor(), ScrollBarHell->value(), *sys_));
}

void TForm1::AnzeigeHellMouseDown() {
    const TColor preview = AnzeigeHell->brushColor();
    SetPosition(ScrollBarHell, 0);
    setColorFromOutside(preview);
}

void TForm1::ComboBox1Change() {
    AnzeigeRGBVoll->hide();
    AnzeigeHTMLVoll->hide();
    AnzeigeTColor->hide();
    VisibleNotation()->show();
}

QLineEdit* TForm1::VisibleNotation() const {
    switch (ComboBox1->currentIndex()) {
        case 0:
            return AnzeigeHTMLVoll;
        case 1:
            return AnzeigeRGBVoll;
        default:
            return AnzeigeTColor;
    }
}

void TForm1::ZwischenablageClick() {
    QGuiApplication::clipboard()->setText(VisibleNotation()->text());
}

void TForm1::ZwischenablageEndeClick() {
    ZwischenablageClick();
    close();
}

void TForm1::Auswahl(QLineEdit* edit) {
    edit->selectAll();
}

void TForm1::PalAuswahlChange() {
    const int index = PalAuswahl->currentIndex();
    if (index >= 0 && index < Farbpaletten->count())
        Farbpaletten->setCurrentIndex(index);
}

void TForm1::CFarbenSpeichern() {
    palette::Colors colors{};
    for (int n = 1; n <= palette::kColorCount; ++n)
        colors[n - 1] = swatches[n - 1]->brushColor();
    palette::Save(settingsFiles_.save, colors);
}

void TForm1::WebButtonClick() {
    platform::OpenWebSite();
}

void TForm1::CFarbenLaden() {
    const palette::Colors colors = palette::Load(settingsFiles_.load);
    for (int n = 1; n <= palette::kColorCount; ++n)
        swatches[n - 1]->setBrushColor(colors[n - 1]);
    KomplimentaerFarben(currentColor());
    Shape6->setBrushColor(core::clBlack);
    Gradient();
    Shape3->setBrushColor(core::clBlack);
    MixColors();
}

void TForm1::UseScreen(platform::Screen* screen) {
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
    ui::Guard([this, position, buttons] { FormMouseMove(position, buttons); });
}

void TForm1::mouseReleaseEvent(QMouseEvent*) {
    ui::Guard([this] { FormMouseUp(); });
}
