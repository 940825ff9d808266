#include "ui/Layout.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOptionFocusRect>
#include <QValidator>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "ui/Accessibility.h"
#include "ui/Keyboard.h"
#include "ui/TColorBox.h"
#include "ui/TJvZoom.h"

namespace {

using core::TColor;
using Pen = TShape::Pen;

constexpr TColor kBtnFace = core::clSystemColor | 15;
constexpr TColor kInactiveCaptionText = core::clSystemColor | 19;

QString Numbered(const char* prefix, int n) {
    return QString::fromLatin1(prefix) + QString::number(n);
}

void AddFrames(std::vector<ControlRow>& rows) {
    struct Area {
        QRect geometry;
        const char* area;  // the title of the area, for screen readers
        const char* hint;
    };
    const Area areas[] = {
        {{0, 0, 162, 80}, "Aktuelle Farbe", ""},
        {{162, 0, 67, 80}, "Lupe", ""},
        {{229, 0, 202, 128}, "Kontrastfarben", ""},
        {{0, 80, 229, 125}, "Farbkanäle", ""},
        {{229, 128, 202, 77}, "Farbmischer", ""},
        {{0, 205, 229, 80}, "Farbwert", ""},
        {{229, 205, 101, 80}, "Farbprobe", ""},
        {{330, 205, 101, 80}, "Farbauswahl", ""},
        {{0, 285, 431, 56}, "Farbverlauf", ""},
        {{0, 341, 330, 81}, "Farbpaletten", ""},
        {{330, 341, 146, 81}, "Im Internet", ""},
        {{431, 0, 45, 341},
         "Ablage",
         "Zwischenablage (wird gelöscht, wenn das Programm beendet wird)"},
    };
    int n = 1;
    for (const Area& a : areas) {
        rows.push_back({.name = Numbered("Bevel", n++),
                        .kind = Kind::RaisedFrame,
                        .geometry = a.geometry,
                        .hint = QString::fromUtf8(a.hint),
                        .spoken = QString::fromUtf8(a.area)});
    }
}

// Lowered frames lie on top of the swatches they mark, so that their hints show.
void AddMarks(std::vector<ControlRow>& rows) {
    struct Mark {
        QRect geometry;
        const char* hint;
        const char* spoken;
    };
    const Mark marks[] = {
        {{170, 25, 51, 46}, "", "Lupe"},           {{8, 105, 26, 20}, "Kanal Rot", ""},
        {{8, 129, 26, 20}, "Kanal Grün", ""},      {{8, 153, 26, 20}, "Kanal Blau", ""},
        {{8, 177, 26, 20}, "Farbe abdunkeln", ""}, {{167, 177, 26, 20}, "Farbe aufhellen", ""},
        {{196, 177, 26, 20}, "", "Vorschau"},
    };
    int n = 13;
    for (const Mark& m : marks) {
        rows.push_back({.name = Numbered("Bevel", n++),
                        .kind = Kind::LoweredFrame,
                        .geometry = m.geometry,
                        .hint = QString::fromUtf8(m.hint),
                        .spoken = QString::fromUtf8(m.spoken)});
    }
}

void AddTitles(std::vector<ControlRow>& rows) {
    const std::pair<QRect, const char*> titles[] = {
        {{237, 211, 85, 10}, "Farbprobe"},    {{8, 211, 213, 10}, "Farbwert"},
        {{237, 134, 186, 10}, "Farbmischer"}, {{237, 6, 186, 10}, "Kontrastfarben"},
        {{8, 86, 213, 10}, "Farbkanäle"},     {{170, 6, 51, 10}, "Lupe"},
        {{8, 291, 415, 10}, "Farbverlauf"},   {{8, 6, 146, 10}, "Aktuelle Farbe"},
        {{8, 347, 314, 10}, "Farbpaletten"},  {{338, 347, 130, 10}, "Im Internet"},
        {{338, 211, 85, 10}, "Farbauswahl"},  {{437, 6, 33, 10}, "Ablage"},
    };
    int n = 1;
    for (const auto& [geometry, title] : titles) {
        rows.push_back({.name = Numbered("Image", n++),
                        .kind = Kind::Title,
                        .geometry = geometry,
                        .text = QString::fromUtf8(title)});
    }
}

void AddChannels(std::vector<ControlRow>& rows) {
    struct Channel {
        const char* suffix;
        const char* german;
        TColor color;
        int top;
    };
    const Channel channels[] = {{"Rot", "Rot", 0x0000FF, 105},
                                {"Gruen", "Grün", 0x008000, 129},
                                {"Blau", "Blau", 0xFF0000, 153}};
    for (const Channel& c : channels) {
        const QString suffix = QString::fromLatin1(c.suffix);
        const QString german = QString::fromUtf8(c.german);
        rows.push_back({.name = "Feld" + suffix,
                        .kind = Kind::Shape,
                        .geometry = {8, c.top, 26, 20},
                        .color = c.color,
                        .pen = Pen::None,
                        .spoken = "Kanal " + german});
        rows.push_back({.name = "ScrollBar" + suffix,
                        .kind = Kind::ScrollBar,
                        .geometry = {38, c.top + 1, 155, 19},
                        .hint = "Farbintensität Kanal " + german,
                        .maximum = 255,
                        .largeStep = 20,
                        .cursor = Qt::PointingHandCursor});
        rows.push_back({.name = "AnzeigeRGB" + suffix,
                        .kind = Kind::ChannelEdit,
                        .geometry = {196, c.top, 26, 21},
                        .hint = "Wert Kanal " + german,
                        .text = "0"});
    }
}

void AddCurrentColour(std::vector<ControlRow>& rows) {
    rows.push_back({.name = "AnzeigeFarbe",
                    .kind = Kind::Shape,
                    .geometry = {8, 25, 146, 46},
                    .hint = "Aktuelle Farbe",
                    .color = core::clBlack,
                    .drag = Drag::SourceAndTarget,
                    .group = "current"});
    rows.push_back({.name = "JvZoom1",
                    .kind = Kind::Zoom,
                    .geometry = {171, 26, 49, 44},
                    .hint = "Klicken Sie hier und ziehen Sie den Mauszeiger bei gedrückter "
                            "Maustaste auf den Zielpunkt",
                    .cursor = Qt::CrossCursor});
    rows.push_back({.name = "Shape1",
                    .kind = Kind::Shape,
                    .geometry = {8, 177, 26, 20},
                    .color = core::clBlack,
                    .pen = Pen::None,
                    .spoken = "Farbe abdunkeln"});
    rows.push_back({.name = "ScrollBarHell",
                    .kind = Kind::ScrollBar,
                    .geometry = {38, 178, 126, 19},
                    .hint = "Helligkeit",
                    .minimum = -100,
                    .maximum = 100,
                    .largeStep = 5,
                    .cursor = Qt::PointingHandCursor});
    rows.push_back({.name = "Shape2",
                    .kind = Kind::Shape,
                    .geometry = {168, 178, 24, 18},
                    .color = core::clWhite,
                    .pen = Pen::None,
                    .spoken = "Farbe aufhellen"});
    rows.push_back({.name = "AnzeigeHell",
                    .kind = Kind::Shape,
                    .geometry = {197, 178, 24, 18},
                    .hint = "Vorschau (Anklicken, um Farbe zu übernehmen)",
                    .color = core::clBlack,
                    .pen = Pen::None,
                    .cursor = Qt::PointingHandCursor,
                    .group = "preview"});
}

void AddNotation(std::vector<ControlRow>& rows) {
    rows.push_back({.name = "ComboBox1",
                    .kind = Kind::ComboBox,
                    .geometry = {8, 232, 209, 21},
                    .hint = "Anzeigeoptionen",
                    .text = "HTML-Farbwerte anzeigen|RGB-Farbwerte anzeigen|"
                            "TColor-Farbwerte anzeigen"});
    rows.push_back({.name = "AnzeigeHTMLVoll",
                    .kind = Kind::Edit,
                    .geometry = {8, 257, 152, 21},
                    .hint = "HTML-Wert der aktuellen Farbe",
                    .text = "#000000"});
    rows.push_back({.name = "AnzeigeRGBVoll",
                    .kind = Kind::ReadOnlyEdit,
                    .geometry = {8, 257, 152, 21},
                    .hint = "RGB-Wert der aktuellen Farbe",
                    .text = "RGB(0,0,0)",
                    .color = kInactiveCaptionText});
    rows.push_back({.name = "AnzeigeTColor",
                    .kind = Kind::ReadOnlyEdit,
                    .geometry = {8, 257, 152, 21},
                    .hint = "TColor-Wert der aktuellen Farbe",
                    .text = "clBlack",
                    .color = kInactiveCaptionText});
    rows.push_back({.name = "Zwischenablage",
                    .kind = Kind::Button,
                    .geometry = {164, 257, 25, 21},
                    .hint = "In die Zwischenablage kopieren",
                    .picture = ButtonPicture::Copy});
    rows.push_back({.name = "ZwischenablageEnde",
                    .kind = Kind::Button,
                    .geometry = {191, 257, 25, 21},
                    .hint = "In die Zwischenablage kopieren und Tintalo beenden",
                    .picture = ButtonPicture::CopyAndClose});
}

void AddContrastColours(std::vector<ControlRow>& rows) {
    for (int i = 0; i < 6; ++i) {
        const int left = 237 + 64 * (i % 3);
        const int top = i < 3 ? 26 : 73;
        rows.push_back({.name = Numbered("AnzeigeFarbePal", i + 1),
                        .kind = Kind::Shape,
                        .geometry = {left, top, 59, 22},
                        .drag = Drag::SourceShowsOnly,
                        .spoken = Numbered("Kontrastfarbe ", i + 1),
                        .group = "contrast"});
        rows.push_back({.name = Numbered("FarbePal", i + 1),
                        .kind = Kind::ReadOnlyEdit,
                        .geometry = {left, top + 25, 59, 21},
                        .color = kBtnFace,
                        .spoken = Numbered("HTML-Wert Kontrastfarbe ", i + 1)});
    }
}

void AddMixerAndStrip(std::vector<ControlRow>& rows) {
    rows.push_back({.name = "Shape3",
                    .kind = Kind::Shape,
                    .geometry = {237, 152, 50, 25},
                    .hint = "Mischungsfarbe 1",
                    .drag = Drag::SourceAndTarget,
                    .group = "mixer"});
    rows.push_back({.name = "Label2",
                    .kind = Kind::Label,
                    .geometry = {292, 142, 13, 13},
                    .text = "->",
                    .spoken = "Pfeil"});
    rows.push_back({.name = "Shape4",
                    .kind = Kind::Shape,
                    .geometry = {308, 152, 50, 25},
                    .hint = "Mischungsfarbe 2",
                    .drag = Drag::SourceAndTarget,
                    .group = "mixer"});
    rows.push_back({.name = "Shape5",
                    .kind = Kind::Shape,
                    .geometry = {366, 152, 57, 46},
                    .hint = "Mischfarbe",
                    .drag = Drag::SourceOnly,
                    .group = "mixer"});
    rows.push_back({.name = "AuswahlMischung",
                    .kind = Kind::ScrollBar,
                    .geometry = {237, 184, 121, 14},
                    .hint = "Wählen Sie hier die Mischungsintensität",
                    .maximum = 255,
                    .value = 127});
    rows.push_back({.name = "Shape6",
                    .kind = Kind::Shape,
                    .geometry = {8, 308, 56, 25},
                    .hint = "Mischungsfarbe 1",
                    .drag = Drag::SourceAndTarget,
                    .group = "gradient"});
    for (int n = 7; n <= 21; ++n) {
        rows.push_back({.name = Numbered("Shape", n),
                        .kind = Kind::Shape,
                        .geometry = {66 + 20 * (n - 7), 310, 18, 21},
                        .drag = Drag::SourceOnly,
                        .spoken = Numbered("Farbverlauf, Stufe ", n - 6),
                        .group = "gradient"});
    }
    rows.push_back({.name = "Shape22",
                    .kind = Kind::Shape,
                    .geometry = {366, 308, 56, 25},
                    .hint = "Mischungsfarbe 2",
                    .drag = Drag::SourceAndTarget,
                    .group = "gradient"});
}

void AddProbeAndDialog(std::vector<ControlRow>& rows) {
    rows.push_back({.name = "Shape23",
                    .kind = Kind::Shape,
                    .geometry = {237, 232, 86, 21},
                    .color = 0xC15222,
                    .pen = Pen::InsideFrame,
                    .drag = Drag::TargetOnly,
                    .spoken = "Farbprobe",
                    .group = "probe"});
    rows.push_back({.name = "FarbeGradient",
                    .kind = Kind::ReadOnlyEdit,
                    .geometry = {237, 257, 86, 21},
                    .hint = "Ziehen Sie eine Farbe in dieses Feld, um ihren HTML-Farbwert zu "
                            "ermitteln",
                    .drag = Drag::TargetOnly});
    rows.push_back({.name = "OeffnenWindowsDialog",
                    .kind = Kind::Button,
                    .geometry = {338, 232, 84, 21},
                    .hint = "Standarddialog öffnen",
                    .text = "Windows",
                    .picture = ButtonPicture::ColorDialog});
    rows.push_back({.name = "ColorBox1",
                    .kind = Kind::ColorBox,
                    .geometry = {338, 256, 85, 22},
                    .hint = "Systemfarben abrufen"});
}

void AddPalettes(std::vector<ControlRow>& rows) {
    rows.push_back({.name = "Farbpaletten",
                    .kind = Kind::Pages,
                    .geometry = {7, 359, 215, 61},
                    .hint = "Farbpalette"});
    const int columns[] = {1, 36, 71, 106, 141, 176};
    for (int k = 1; k <= 4; ++k) {
        const QString page = Numbered("Pal", k);
        rows.push_back({.name = page,
                        .kind = Kind::Page,
                        .text = page,
                        .parent = "Farbpaletten",
                        .spoken = Numbered("Palette ", k)});
        const int first = 12 * k - 11;
        for (int i = 0; i < 12; ++i) {
            // Page 1 alternates top and bottom by column; the others fill the first column,
            // then the rest of the top row, then the rest of the bottom row.
            int column = i / 2;
            bool bottom = i % 2 == 1;
            if (k > 1 && i >= 2) {
                bottom = i >= 7;
                column = bottom ? i - 6 : i - 1;
            }
            rows.push_back({.name = Numbered("CFarbe", first + i),
                            .kind = Kind::Shape,
                            .geometry = {columns[column], bottom ? 27 : 2, 30, 21},
                            .color = core::clBlack,
                            .drag = Drag::SourceAndTarget,
                            .parent = page,
                            .spoken = Numbered("Palette ", k) + Numbered(", Farbe ", i + 1),
                            .group = page});
        }
    }
    rows.push_back({.name = "PalAuswahl",
                    .kind = Kind::ComboBox,
                    .geometry = {236, 367, 85, 21},
                    .hint = "Palettenauswahl",
                    .text = "Palette 1|Palette 2|Palette 3|Palette 4"});
    rows.push_back({.name = "Button1",
                    .kind = Kind::Button,
                    .geometry = {236, 393, 85, 21},
                    .hint = "Farbpaletten speichern",
                    .text = "Speichern",
                    .picture = ButtonPicture::Save});
}

void AddClipboardAndWeb(std::vector<ControlRow>& rows) {
    for (int n = 24; n <= 36; ++n) {
        rows.push_back({.name = Numbered("Shape", n),
                        .kind = Kind::Shape,
                        .geometry = {437, 26 + 24 * (n - 24), 32, 21},
                        .drag = Drag::SourceAndTarget,
                        .spoken = Numbered("Ablage ", n - 23),
                        .group = "scratch"});
    }
    rows.push_back({.name = "WebButton",
                    .kind = Kind::WebButton,
                    .geometry = {337, 367, 131, 46},
                    .hint = "Besuchen Sie uns im Internet und finden Sie viele weitere Werkzeuge "
                            "und Informationen für Webdesigner",
                    .cursor = Qt::PointingHandCursor});
}

std::vector<ControlRow> MakeLayout() {
    std::vector<ControlRow> rows;
    AddFrames(rows);
    AddTitles(rows);
    AddCurrentColour(rows);
    AddChannels(rows);
    AddNotation(rows);
    AddContrastColours(rows);
    AddMixerAndStrip(rows);
    AddProbeAndDialog(rows);
    AddPalettes(rows);
    AddClipboardAndWeb(rows);
    AddMarks(rows);
    return rows;
}

}  // namespace

void PaintFocusFrame(QWidget& control, const QRect& rect) {
    QStyleOptionFocusRect focus;
    focus.initFrom(&control);
    focus.rect = rect;
    QPainter painter(&control);
    control.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, &control);
}

namespace {

// A scroll bar that is a tab stop and steps with the keys of the desktop the window was made
// for: Left and Up a small step down, Right and Down a small step up, Page Up and Page Down a
// large step, Home and End to the ends. The focused bar shows a focus frame round its thumb.
class KeyScrollBar : public QScrollBar {
public:
    explicit KeyScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const std::pair<int, SliderAction> keys[] = {
            {Qt::Key_Left, SliderSingleStepSub},  {Qt::Key_Up, SliderSingleStepSub},
            {Qt::Key_Right, SliderSingleStepAdd}, {Qt::Key_Down, SliderSingleStepAdd},
            {Qt::Key_PageUp, SliderPageStepSub},  {Qt::Key_PageDown, SliderPageStepAdd},
            {Qt::Key_Home, SliderToMinimum},      {Qt::Key_End, SliderToMaximum},
        };
        if (event->modifiers() & ~Qt::KeypadModifier) {
            event->ignore();
            return;
        }
        for (const auto& [key, action] : keys) {
            if (event->key() == key) {
                triggerAction(action);
                event->accept();
                return;
            }
        }
        event->ignore();
    }

    void paintEvent(QPaintEvent* event) override {
        QScrollBar::paintEvent(event);
        if (!hasFocus())
            return;
        QStyleOptionSlider bar;
        initStyleOption(&bar);
        PaintFocusFrame(*this, style()
                                   ->subControlRect(QStyle::CC_ScrollBar, &bar,
                                                    QStyle::SC_ScrollBarSlider, this)
                                   .adjusted(2, 2, -2, -2));
    }
};

// The web button: a picture that is a tab stop and is pressed with Space or Enter.
class WebButtonImage : public TImage {
public:
    explicit WebButtonImage(QWidget* parent) : TImage(parent) {
        setFocusPolicy(Qt::TabFocus);
        setDrawing(WebButtonDrawing());
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if (event->modifiers() == Qt::NoModifier &&
            (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
            emit clicked();
            return;
        }
        TImage::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        TImage::paintEvent(event);
        if (hasFocus())
            PaintFocusFrame(*this, rect().adjusted(2, 2, -2, -2));
    }
};

// Paints an edit's selection only while the edit has the focus, as the desktop the window was
// made for does: the cascade selects the HTML code, which must not look selected while another
// control is being used. The selection itself is kept and shows again with the focus.
class SelectionWithFocusOnly : public QObject {
public:
    explicit SelectionWithFocusOnly(QLineEdit* edit) : QObject(edit), shown_(edit->palette()) {
        hidden_ = shown_;
        for (QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            hidden_.setColor(group, QPalette::Highlight, shown_.color(group, QPalette::Base));
            hidden_.setColor(group, QPalette::HighlightedText, shown_.color(group, QPalette::Text));
        }
        edit->setPalette(edit->hasFocus() ? shown_ : hidden_);
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Null while the edit is being destroyed: its base class then takes the focus away.
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit == nullptr)
            return false;
        if (event->type() == QEvent::FocusIn) {
            edit->setPalette(shown_);
        } else if (event->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            // A context menu of the edit works on the selection: it stays visible meanwhile.
            edit->setPalette(hidden_);
        }
        return false;
    }

private:
    QPalette shown_;
    QPalette hidden_;
};

// Takes digits only. A plain check: a regular expression would load the PCRE library, more than
// half a megabyte of the program's memory, for one character class.
class DigitsValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        const bool digits = std::all_of(input.cbegin(), input.cend(),
                                        [](QChar c) { return c >= u'0' && c <= u'9'; });
        return digits ? Acceptable : Invalid;
    }
};

// An edit for a channel value: up to three digits, typed in insert mode. A click that brings
// the focus puts the caret after the digits, Tab selects them (so typing replaces them);
// further clicks place the caret where they land.
class ChannelEdit : public QLineEdit {
public:
    explicit ChannelEdit(QWidget* parent) : QLineEdit(parent) {
        setMaxLength(3);
        setValidator(new DigitsValidator(this));
    }

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        caretToEnd_ = event->reason() == Qt::MouseFocusReason;
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLineEdit::mouseReleaseEvent(event);
        if (std::exchange(caretToEnd_, false) && !hasSelectedText())
            end(false);
    }

private:
    bool caretToEnd_ = false;
};

QFrame* MakeFrame(QWidget* parent, QFrame::Shadow shadow) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | shadow);
    frame->setLineWidth(1);
    return frame;
}

QWidget* MakeControl(const ControlRow& row, QWidget* parent, const core::SystemColors& sys) {
    switch (row.kind) {
        case Kind::RaisedFrame:
            return MakeFrame(parent, QFrame::Raised);
        case Kind::LoweredFrame: {
            QFrame* frame = MakeFrame(parent, QFrame::Sunken);
            // Without a hint the frame is only a picture: clicks reach the swatch below.
            if (row.hint.isEmpty())
                frame->setAttribute(Qt::WA_TransparentForMouseEvents);
            return frame;
        }
        case Kind::Title: {
            auto* image = new TImage(parent);
            image->setDrawing(TitleDrawing(row.text));
            return image;
        }
        case Kind::Label: {
            auto* label = new TLabel(row.text, parent);
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
            return label;
        }
        case Kind::Shape: {
            auto* shape = new TShape(parent);
            shape->setSystemColors(sys);
            shape->setPen(row.pen);
            if (row.color != core::clDefault)
                shape->setBrushColor(row.color);
            return shape;
        }
        case Kind::ScrollBar: {
            auto* bar = new KeyScrollBar(parent);
            bar->setRange(row.minimum, row.maximum);
            bar->setValue(row.value);
            bar->setSingleStep(1);
            bar->setPageStep(row.largeStep);
            return bar;
        }
        case Kind::ChannelEdit: {
            auto* edit = new ChannelEdit(parent);
            edit->setText(row.text);
            return edit;
        }
        case Kind::Edit:
        case Kind::ReadOnlyEdit: {
            auto* edit = new QLineEdit(row.text, parent);
            edit->setReadOnly(row.kind == Kind::ReadOnlyEdit);
            if (row.color != core::clDefault) {
                QPalette pal = edit->palette();
                pal.setColor(QPalette::Base, ToQColor(row.color, sys));
                edit->setPalette(pal);
            }
            return edit;
        }
        case Kind::ComboBox: {
            auto* box = new QComboBox(parent);
            box->addItems(row.text.split(QLatin1Char('|')));
            box->setCurrentIndex(row.value);
            return box;
        }
        case Kind::ColorBox: {
            auto* box = new TColorBox(parent);
            box->setSystemColors(sys);
            return box;
        }
        case Kind::Button: {
            auto* button = new QPushButton(ButtonIcon(row.picture), row.text, parent);
            button->setIconSize(QSize(16, 16));
            return button;
        }
        case Kind::Pages: {
            auto* pages = new QStackedWidget(parent);
            pages->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            pages->setLineWidth(1);
            pages->setFocusPolicy(Qt::NoFocus);
            return pages;
        }
        case Kind::Page: {
            auto* page = new QWidget;
            page->setWindowTitle(row.text);
            auto* pages = qobject_cast<QStackedWidget*>(parent);
            pages->addWidget(page);
            // Hidden pages get their place now, not only when first shown.
            page->setGeometry(pages->contentsRect());
            return page;
        }
        case Kind::Zoom:
            return new TJvZoom(parent);
        case Kind::WebButton:
            return new WebButtonImage(parent);
    }
    return nullptr;
}

// Chains the controls that take the keyboard focus in reading order: area by area (the raised
// frames, top to bottom, then left to right), within an area row by row, each row left to right.
void ChainInReadingOrder(QWidget& form, const std::vector<ControlRow>& rows) {
    std::vector<QRect> areas;
    for (const ControlRow& row : rows) {
        if (row.kind == Kind::RaisedFrame)
            areas.push_back(row.geometry);
    }
    std::stable_sort(areas.begin(), areas.end(), [](const QRect& a, const QRect& b) {
        return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
    });
    struct Stop {
        QWidget* widget;
        int area;
        QPoint centre;  // in the window
        int row = 0;
    };
    std::vector<Stop> stops;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (w->window() != &form || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        const QPoint centre = w->mapTo(&form, w->rect().center());
        const auto area = std::find_if(areas.begin(), areas.end(),
                                       [centre](const QRect& a) { return a.contains(centre); });
        stops.push_back({w, static_cast<int>(area - areas.begin()), centre});
    }
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        return std::pair(a.area, a.centre.y()) < std::pair(b.area, b.centre.y());
    });
    // Controls of one row differ a little in height: centres this close to the row's first
    // control share its row.
    constexpr int kRowSlack = 4;
    for (std::size_t i = 1, first = 0; i < stops.size(); ++i) {
        const bool sameRow = stops[i].area == stops[first].area &&
                             stops[i].centre.y() - stops[first].centre.y() <= kRowSlack;
        stops[i].row = stops[i - 1].row + (sameRow ? 0 : 1);
        if (!sameRow)
            first = i;
    }
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        return std::pair(a.row, a.centre.x()) < std::pair(b.row, b.centre.x());
    });
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1].widget, stops[i].widget);
}

// The hint, else the name given for screen readers, else the title or caption.
QString AccessibleName(const ControlRow& row) {
    if (!row.hint.isEmpty())
        return row.hint;
    return row.spoken.isEmpty() ? row.text : row.spoken;
}

// The accessible role of our own controls; Qt knows its own.
std::optional<QAccessible::Role> OwnRole(const ControlRow& row) {
    switch (row.kind) {
        case Kind::Title:
            return QAccessible::StaticText;
        case Kind::WebButton:
            return QAccessible::Button;
        case Kind::Shape:
            // A swatch with the hand cursor (the preview) is clicked to take its colour.
            return row.cursor == Qt::PointingHandCursor ? QAccessible::Button
                                                        : QAccessible::Graphic;
        case Kind::Zoom:
            return QAccessible::Graphic;
        default:
            return std::nullopt;
    }
}

}  // namespace

const std::vector<ControlRow>& MainWindowLayout() {
    static const std::vector<ControlRow> rows = MakeLayout();
    return rows;
}

void BuildControls(QWidget& form, const std::vector<ControlRow>& rows,
                   const core::SystemColors& sys) {
    ui::InstallAccessibility();
    for (const ControlRow& row : rows) {
        QWidget* parent = row.parent.isEmpty() ? &form : form.findChild<QWidget*>(row.parent);
        QWidget* control = MakeControl(row, parent, sys);
        control->setObjectName(row.name);
        if (row.kind != Kind::Page)
            control->setGeometry(row.geometry);
        if (!row.hint.isEmpty())
            control->setToolTip(row.hint);
        control->setAccessibleName(AccessibleName(row));
        const std::optional<QAccessible::Role> role = OwnRole(row);
        if (role)
            control->setProperty(ui::kAccessibleRoleProperty, static_cast<int>(*role));
        // Swatches of a group and the picture buttons are tab stops too; the keyboard handling
        // then leaves one stop per group.
        if (!row.group.isEmpty()) {
            control->setProperty(ui::kFocusGroupProperty, row.group);
            control->setFocusPolicy(Qt::TabFocus);
        }
        if (role == QAccessible::Button)
            control->setFocusPolicy(Qt::TabFocus);
        if (row.cursor != Qt::ArrowCursor)
            control->setCursor(row.cursor);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            new SelectionWithFocusOnly(edit);
        // Only the swatch drop targets take drops (Qt's edits would take dropped text).
        control->setAcceptDrops(TakesDrops(row.drag));
        if (row.drag != Drag::None) {
            control->setProperty(kDragProperty, static_cast<int>(row.drag));
            if (auto* shape = qobject_cast<TShape*>(control)) {
                shape->setDragSource(StartsDrags(row.drag));
            }
        }
    }
    ChainInReadingOrder(form, rows);
}

namespace {

template <class T>
T* Need(const QWidget& form, const QString& name) {
    T* control = form.findChild<T*>(name);
    if (!control) {
        throw std::logic_error("the main window has no control " + name.toStdString() +
                               " of kind " + T::staticMetaObject.className());
    }
    return control;
}

template <class T, std::size_t N>
void NeedNumbered(const QWidget& form, std::array<T*, N>& controls, const char* prefix, int first) {
    for (std::size_t i = 0; i < N; ++i)
        controls[i] = Need<T>(form, Numbered(prefix, first + static_cast<int>(i)));
}

}  // namespace

MainWindowControls FindMainWindowControls(const QWidget& form) {
    MainWindowControls c;
    const auto need = [&form]<class T>(T*& control, const char* name) {
        control = Need<T>(form, QString::fromLatin1(name));
    };
    need(c.AnzeigeFarbe, "AnzeigeFarbe");
    need(c.JvZoom1, "JvZoom1");
    need(c.AnzeigeHell, "AnzeigeHell");
    need(c.ScrollBarRot, "ScrollBarRot");
    need(c.ScrollBarGruen, "ScrollBarGruen");
    need(c.ScrollBarBlau, "ScrollBarBlau");
    need(c.ScrollBarHell, "ScrollBarHell");
    need(c.AnzeigeRGBRot, "AnzeigeRGBRot");
    need(c.AnzeigeRGBGruen, "AnzeigeRGBGruen");
    need(c.AnzeigeRGBBlau, "AnzeigeRGBBlau");
    need(c.AnzeigeHTMLVoll, "AnzeigeHTMLVoll");
    need(c.AnzeigeRGBVoll, "AnzeigeRGBVoll");
    need(c.AnzeigeTColor, "AnzeigeTColor");
    need(c.ComboBox1, "ComboBox1");
    need(c.Zwischenablage, "Zwischenablage");
    need(c.ZwischenablageEnde, "ZwischenablageEnde");
    need(c.ColorBox1, "ColorBox1");
    need(c.OeffnenWindowsDialog, "OeffnenWindowsDialog");
    need(c.PalAuswahl, "PalAuswahl");
    need(c.Farbpaletten, "Farbpaletten");
    need(c.Button1, "Button1");
    need(c.Shape3, "Shape3");
    need(c.Shape4, "Shape4");
    need(c.Shape5, "Shape5");
    need(c.Shape6, "Shape6");
    need(c.Shape22, "Shape22");
    need(c.Shape23, "Shape23");
    need(c.FarbeGradient, "FarbeGradient");
    need(c.AuswahlMischung, "AuswahlMischung");
    need(c.WebButton, "WebButton");
    NeedNumbered(form, c.strip, "Shape", 7);
    NeedNumbered(form, c.contrastShapes, "AnzeigeFarbePal", 1);
    NeedNumbered(form, c.contrastEdits, "FarbePal", 1);
    NeedNumbered(form, c.swatches, "CFarbe", 1);
    return c;
}

EditEvents::EditEvents(QLineEdit* edit) : QObject(edit) {
    edit->installEventFilter(this);
}

EditEvents* EditEvents::Of(QLineEdit* edit) {
    auto* events = edit->findChild<EditEvents*>(QString(), Qt::FindDirectChildrenOnly);
    return events ? events : new EditEvents(edit);
}

bool EditEvents::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Leaving the edit for another control; not switching windows or opening a popup.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            emit left();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        emit clicked(static_cast<QLineEdit*>(watched));
    }
    return false;
}
