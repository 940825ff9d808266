#include "ui/Layout.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>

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
        const char* hint;
    };
    const Area areas[] = {
        {{0, 0, 162, 80}, ""},
        {{162, 0, 67, 80}, ""},
        {{229, 0, 202, 128}, ""},
        {{0, 80, 229, 125}, ""},
        {{229, 128, 202, 77}, ""},
        {{0, 205, 229, 80}, ""},
        {{229, 205, 101, 80}, ""},
        {{330, 205, 101, 80}, ""},
        {{0, 285, 431, 56}, ""},
        {{0, 341, 330, 81}, ""},
        {{330, 341, 146, 81}, ""},
        {{431, 0, 45, 341}, "Zwischenablage (wird gelöscht, wenn das Programm beendet wird)"},
    };
    int n = 1;
    for (const Area& a : areas) {
        rows.push_back({.name = Numbered("Bevel", n++),
                        .kind = Kind::RaisedFrame,
                        .geometry = a.geometry,
                        .hint = QString::fromUtf8(a.hint)});
    }
}

// Lowered frames lie on top of the swatches they mark, so that their hints show.
void AddMarks(std::vector<ControlRow>& rows) {
    const std::pair<QRect, const char*> marks[] = {
        {{170, 25, 51, 46}, ""},
        {{8, 105, 26, 20}, "Kanal Rot"},
        {{8, 129, 26, 20}, "Kanal Grün"},
        {{8, 153, 26, 20}, "Kanal Blau"},
        {{8, 177, 26, 20}, "Farbe abdunkeln"},
        {{167, 177, 26, 20}, "Farbe aufhellen"},
        {{196, 177, 26, 20}, ""},
    };
    int n = 13;
    for (const auto& [geometry, hint] : marks) {
        rows.push_back({.name = Numbered("Bevel", n++),
                        .kind = Kind::LoweredFrame,
                        .geometry = geometry,
                        .hint = QString::fromUtf8(hint)});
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
                        .pen = Pen::None});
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
                    .drag = Drag::SourceAndTarget});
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
                    .pen = Pen::None});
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
                    .pen = Pen::None});
    rows.push_back({.name = "AnzeigeHell",
                    .kind = Kind::Shape,
                    .geometry = {197, 178, 24, 18},
                    .hint = "Vorschau (Anklicken, um Farbe zu übernehmen)",
                    .color = core::clBlack,
                    .pen = Pen::None,
                    .cursor = Qt::PointingHandCursor});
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
                        .drag = Drag::SourceShowsOnly});
        rows.push_back({.name = Numbered("FarbePal", i + 1),
                        .kind = Kind::ReadOnlyEdit,
                        .geometry = {left, top + 25, 59, 21},
                        .color = kBtnFace});
    }
}

void AddMixerAndStrip(std::vector<ControlRow>& rows) {
    rows.push_back({.name = "Shape3",
                    .kind = Kind::Shape,
                    .geometry = {237, 152, 50, 25},
                    .hint = "Mischungsfarbe 1",
                    .drag = Drag::SourceAndTarget});
    rows.push_back(
        {.name = "Label2", .kind = Kind::Label, .geometry = {292, 142, 13, 13}, .text = "->"});
    rows.push_back({.name = "Shape4",
                    .kind = Kind::Shape,
                    .geometry = {308, 152, 50, 25},
                    .hint = "Mischungsfarbe 2",
                    .drag = Drag::SourceAndTarget});
    rows.push_back({.name = "Shape5",
                    .kind = Kind::Shape,
                    .geometry = {366, 152, 57, 46},
                    .hint = "Mischfarbe",
                    .drag = Drag::SourceOnly});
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
                    .drag = Drag::SourceAndTarget});
    for (int n = 7; n <= 21; ++n) {
        rows.push_back({.name = Numbered("Shape", n),
                        .kind = Kind::Shape,
                        .geometry = {66 + 20 * (n - 7), 310, 18, 21},
                        .drag = Drag::SourceOnly});
    }
    rows.push_back({.name = "Shape22",
                    .kind = Kind::Shape,
                    .geometry = {366, 308, 56, 25},
                    .hint = "Mischungsfarbe 2",
                    .drag = Drag::SourceAndTarget});
}

void AddProbeAndDialog(std::vector<ControlRow>& rows) {
    rows.push_back({.name = "Shape23",
                    .kind = Kind::Shape,
                    .geometry = {237, 232, 86, 21},
                    .color = 0xC15222,
                    .pen = Pen::InsideFrame,
                    .drag = Drag::TargetOnly});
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
        rows.push_back({.name = page, .kind = Kind::Page, .text = page, .parent = "Farbpaletten"});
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
                            .parent = page});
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
                        .drag = Drag::SourceAndTarget});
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
            auto* bar = new QScrollBar(Qt::Horizontal, parent);
            bar->setRange(row.minimum, row.maximum);
            bar->setValue(row.value);
            bar->setSingleStep(1);
            bar->setPageStep(row.largeStep);
            return bar;
        }
        case Kind::ChannelEdit: {
            auto* edit = new QLineEdit(parent);
            edit->setInputMask(QStringLiteral("000; "));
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
        case Kind::WebButton: {
            auto* image = new TImage(parent);
            image->setDrawing(WebButtonDrawing());
            return image;
        }
    }
    return nullptr;
}

}  // namespace

const std::vector<ControlRow>& MainWindowLayout() {
    static const std::vector<ControlRow> rows = MakeLayout();
    return rows;
}

void BuildControls(QWidget& form, const std::vector<ControlRow>& rows,
                   const core::SystemColors& sys) {
    for (const ControlRow& row : rows) {
        QWidget* parent = row.parent.isEmpty() ? &form : form.findChild<QWidget*>(row.parent);
        QWidget* control = MakeControl(row, parent, sys);
        control->setObjectName(row.name);
        if (row.kind != Kind::Page)
            control->setGeometry(row.geometry);
        if (!row.hint.isEmpty())
            control->setToolTip(row.hint);
        if (row.cursor != Qt::ArrowCursor)
            control->setCursor(row.cursor);
        // Only the swatch drop targets take drops (Qt's edits would take dropped text).
        control->setAcceptDrops(TakesDrops(row.drag));
        if (row.drag != Drag::None) {
            control->setProperty(kDragProperty, static_cast<int>(row.drag));
            if (auto* shape = qobject_cast<TShape*>(control)) {
                shape->setDragSource(StartsDrags(row.drag));
            }
        }
    }
}
