// A long session of random user actions on the real window. After every action the displays
// must agree with each other, the strip and the mix with their end swatches, and a saved
// palette must load back as it was saved. The seed is printed; TINTALO_SEED replays a session
// and TINTALO_ACTIONS sets its length.
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "palette/Palette.h"
#include "tests/picker/FakeScreen.h"
#include "tests/ui/WindowTest.h"
#include "ui/TColorBox.h"
#include "ui/TJvZoom.h"

namespace {

using core::TColor;

constexpr long kDefaultActions = 20000;

// TINTALO_SEED, or a new one for each run, so that every run explores another session.
std::uint64_t Seed() {
    const char* text = std::getenv("TINTALO_SEED");
    if (text && *text)
        return std::strtoull(text, nullptr, 0);
    std::random_device random;
    return (std::uint64_t{random()} << 32) ^ random();
}

long ActionCount() {
    const char* text = std::getenv("TINTALO_ACTIONS");
    return text && *text ? std::strtol(text, nullptr, 0) : kDefaultActions;
}

std::string Hex(TColor c) {
    std::ostringstream out;
    out << "0x" << std::hex << static_cast<std::uint32_t>(c);
    return out.str();
}

class RandomSessionTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        form->UseScreen(&screen_);
        for (TShape* s : form->findChildren<TShape*>()) {
            shapes_.push_back(s);
            if (s->isDragSource())
                sources_.push_back(s);
        }
        targets_.assign(shapes_.begin(), shapes_.end());
        targets_.push_back(edit("FarbeGradient"));
        for (const char* name : {"AnzeigeFarbe", "Shape3", "Shape4", "Shape6", "Shape22", "Shape23",
                                 "FarbeGradient"}) {
            keyTargets_.push_back(get(name));
        }
        // Some swatches hold system-colour references, as a settings file may give them.
        for (int n = 1; n <= palette::kColorCount; n += 4)
            shape("CFarbe" + QString::number(n))->setBrushColor(core::clSystemColor | (n % 31));
        shape("Shape30")->setBrushColor(core::clSystemColor | 13);
        shape("Shape4")->setBrushColor(core::clSystemColor | 8);
        form->Handle([&] { form->behaviour().MixColors(); });
    }

    void TearDown() override {
        form->UseScreen(nullptr);
        WindowTest::TearDown();
    }

    template <class T>
    T Pick(const std::vector<T>& items) {
        return items[Below(items.size())];
    }
    std::size_t Below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }
    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

    QScrollBar* ChannelBar(int i) const {
        static const char* names[] = {"ScrollBarRot", "ScrollBarGruen", "ScrollBarBlau"};
        return bar(names[i]);
    }
    QLineEdit* ChannelEdit(int i) const {
        static const char* names[] = {"AnzeigeRGBRot", "AnzeigeRGBGruen", "AnzeigeRGBBlau"};
        return edit(names[i]);
    }
    TColor Brush(const QString& name) const { return shape(name)->brushColor(); }
    TColor Shown(TColor c) const { return core::ColorToRGB(c, form->systemColors()); }

    // Types text key by key; QTest knows only ASCII keys, other characters come as text.
    static void Keys(QWidget* target, const QString& text) {
        for (const QChar ch : text) {
            if (ch.unicode() < 128) {
                QTest::keyClicks(target, QString(ch));
                continue;
            }
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent key(type, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QCoreApplication::sendEvent(target, &key);
            }
        }
    }

    // Keys as typed into a channel edit: digits, a few that the mask refuses, cursor moves.
    void TypeChannel(QLineEdit* target) {
        target->setFocus(Qt::MouseFocusReason);
        if (Chance(0.7))
            target->selectAll();
        const int keys = Between(0, 4);
        for (int k = 0; k < keys; ++k) {
            switch (Between(0, 9)) {
                case 0:
                    QTest::keyClick(target, Qt::Key_Backspace);
                    break;
                case 1:
                    QTest::keyClick(target, Qt::Key_Delete);
                    break;
                case 2:
                    QTest::keyClick(target, Chance(0.5) ? Qt::Key_Left : Qt::Key_Home);
                    break;
                case 3:
                    Keys(target, QStringLiteral("-x ä#").at(static_cast<int>(Below(5))));
                    break;
                default:
                    QTest::keyClicks(target, QString::number(Between(0, 9)));
            }
        }
    }

    // Text typed into the HTML edit: codes with or without '#', in either case, the current
    // colour again, a second '#', too short or too long, and garbage.
    QString HtmlText() {
        const TColor c = Chance(0.2) ? form->currentColor() : Between(0, 0xFFFFFF);
        QString code = QString::fromStdString(core::ColorToHTML(c));
        switch (Between(0, 7)) {
            case 0:
                return code.toLower();
            case 1:
                return code.mid(1);
            case 2:
                return code.insert(Between(1, 7), '#');
            case 3:
                return code.left(Between(0, 6));
            case 4:
                return code + QString::number(Between(0, 99));
            case 5: {
                static const QString alphabet = "#0123456789abcdefABCDEFgGxZ -äß";
                QString garbage;
                for (int n = Between(0, 9); n > 0; --n)
                    garbage += alphabet[static_cast<int>(Below(alphabet.size()))];
                return garbage;
            }
            default:
                return code;
        }
    }

    void Choose(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // A drop of the source's colour, either through the window's drop rules or as a
    // drag-enter and drop event pair carrying the swatch's data.
    std::string Drop(QWidget* target, TShape* source) {
        const TColor c = source->brushColor();
        std::string what = "drop " + source->objectName().toStdString() + " (" + Hex(c) + ") on " +
                           target->objectName().toStdString();
        if (!form->DragOver(target, source))
            return what + " (refused)";
        if (Chance(0.2)) {
            QMimeData data;
            auto* carried = SwatchMimeData(c, source->objectName(), form->systemColors());
            for (const QString& format : carried->formats())
                data.setData(format, carried->data(format));
            delete carried;
            const QPoint at = target->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(target, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(target, &drop);
            what += " by events";
        } else {
            form->DragDrop(target, source, c);
        }
        lastDrop_ = {target, c};
        return what;
    }

    palette::Colors Swatches(const TForm1& window) const {
        palette::Colors colors{};
        for (int n = 1; n <= palette::kColorCount; ++n)
            colors[n - 1] = window.findChild<TShape*>("CFarbe" + QString::number(n))->brushColor();
        return colors;
    }

    // "Speichern": the 48 swatches go into the window's settings file, which must load back.
    std::string Save() {
        QTest::mouseClick(get<QPushButton>("Button1"), Qt::LeftButton);
        saved_ = Swatches(*form);
        return "save";
    }

    // Answers the modal colour dialog with a random colour or a cancel.
    std::string Dialog() {
        const bool accept = Chance(0.5);
        const QColor chosen(Between(0, 255), Between(0, 255), Between(0, 255));
        QTimer::singleShot(0, [accept, chosen] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (accept) {
                dialog->setCurrentColor(chosen);
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
        get<QPushButton>("OeffnenWindowsDialog")->click();
        // Offscreen, no window manager gives the focus back to the window.
        form->activateWindow();
        if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == form.get(); }))
            fault_ = "the window did not become active again after the dialog";
        return accept ? "dialog " + chosen.name().toStdString() : "dialog cancelled";
    }

    // A pick with the eyedropper on the fake screen: a press on the magnifier, a few moves,
    // some of them off the screen or with reads that fail, and a release on the window.
    std::string Eyedrop() {
        // The magnifier's frames come by the clock; with a delay longer than the session none
        // comes during the pick, so that what it takes is known: the release's own read.
        get<TJvZoom>("JvZoom1")->setDelay(100'000'000);
        const Qt::MouseButton button = Chance(0.9) ? Qt::LeftButton : Qt::RightButton;
        QTest::mousePress(get("JvZoom1"), button, {}, QPoint(20, 20));
        std::string what = button == Qt::LeftButton ? "pick" : "right press on the magnifier";
        std::optional<TColor> read;
        QPoint last;
        // The last move goes to where the button comes up.
        for (int moves = Between(1, 5); moves > 0; --moves) {
            const QPoint at(Between(-20, 220), Between(-20, 170));
            screen_.failing = Chance(0.1);
            form->FormMouseMove(at);
            last = at;
            const bool good = !screen_.failing && screen_.monitor.contains(at);
            read = good && button == Qt::LeftButton ? std::optional(picker_test::PixelColor(at))
                                                    : std::nullopt;
            // Appended piece by piece: GCC 12's -Wstringop-overflow takes the chain of
            // operator+ on temporaries for an overflow in an optimised build.
            what += ' ';
            what += std::to_string(at.x());
            what += ',';
            what += std::to_string(at.y());
            if (!good)
                what += '!';
        }
        const TColor before = form->currentColor();
        // QTest moves the pointer to the release's place first when it is not there yet, and
        // the pick takes the pixel under the pointer at the release: the release comes where
        // the last move went (a logical pixel is a device pixel here).
        const QPoint release = last - form->windowHandle()->mapToGlobal(QPointF(0, 0)).toPoint();
        QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, release);
        // What the pick makes current: the pixel under the pointer at the release, or the
        // colour it had when that read fails.
        picked_ = read.value_or(before);
        return what;
    }

    // One random action, described for the replay log.
    std::string Act() {
        lastDrop_ = {};
        picked_.reset();
        const int kind = Between(0, 99);
        if (kind < 16) {
            const int i = Between(0, 2),
                      value = Chance(0.1) ? ChannelBar(i)->value() : Between(-5, 260);
            ChannelBar(i)->setValue(value);
            return "bar " + std::to_string(i) + " := " + std::to_string(value);
        }
        if (kind < 22) {
            QScrollBar* b = ChannelBar(Between(0, 2));
            static const Qt::Key keys[] = {Qt::Key_Left,     Qt::Key_Right, Qt::Key_PageUp,
                                           Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End};
            const Qt::Key key = keys[Below(6)];
            QTest::keyClick(b, key);
            return "key " + std::to_string(key) + " on " + b->objectName().toStdString();
        }
        if (kind < 26) {
            QScrollBar* b = ChannelBar(Between(0, 2));
            const QPoint at(Between(0, b->width() - 1), b->height() / 2);
            QTest::mouseClick(b, Qt::LeftButton, {}, at);
            return "click " + b->objectName().toStdString() + " at " + std::to_string(at.x());
        }
        if (kind < 38) {
            QLineEdit* e = ChannelEdit(Between(0, 2));
            TypeChannel(e);
            const std::string typed = e->text().toStdString();
            Leave();
            return "typed '" + typed + "' into " + e->objectName().toStdString();
        }
        if (kind < 50) {
            if (get<QComboBox>("ComboBox1")->currentIndex() != 0)
                Choose(get<QComboBox>("ComboBox1"), 0);
            const QString keys = HtmlText();
            QLineEdit* html = edit("AnzeigeHTMLVoll");
            html->setFocus(Qt::MouseFocusReason);
            html->selectAll();
            if (keys.isEmpty())
                QTest::keyClick(html, Qt::Key_Delete);
            Keys(html, keys);
            typedHtml_ = edit("AnzeigeHTMLVoll")->text();
            return "typed HTML '" + keys.toStdString() + "'";
        }
        if (kind < 54) {
            const int index = Between(0, 2);
            Choose(get<QComboBox>("ComboBox1"), index);
            return "notation " + std::to_string(index);
        }
        if (kind < 60) {
            const int value = Between(-110, 110);
            bar("ScrollBarHell")->setValue(value);
            if (Chance(0.5)) {
                QTest::mouseClick(shape("AnzeigeHell"), Qt::LeftButton);
                return "brightness " + std::to_string(value) + ", preview taken";
            }
            return "brightness " + std::to_string(value);
        }
        if (kind < 80)
            return Drop(Pick(Chance(0.5) ? keyTargets_ : targets_), Pick(sources_));
        if (kind < 84) {
            const int value = Between(0, 255);
            bar("AuswahlMischung")->setValue(value);
            return "mix intensity " + std::to_string(value);
        }
        if (kind < 87) {
            const int index = Between(0, 3);
            Choose(get<QComboBox>("PalAuswahl"), index);
            return "page " + std::to_string(index);
        }
        if (kind < 90)
            return Eyedrop();
        if (kind < 92) {
            auto* box = get<TColorBox>("ColorBox1");
            const int index = Between(0, box->count() - 1);
            Choose(box, index);
            return "system colour " + std::to_string(index);
        }
        if (kind < 95) {
            get<QPushButton>("Zwischenablage")->click();
            const QString copied = QGuiApplication::clipboard()->text();
            if (copied != Visible()->text())
                fault_ = "copied '" + copied.toStdString() + "'";
            return "copy";
        }
        if (kind < 99)
            return Save();
        return Dialog();
    }

    QLineEdit* Visible() const {
        switch (get<QComboBox>("ComboBox1")->currentIndex()) {
            case 0:
                return edit("AnzeigeHTMLVoll");
            case 1:
                return edit("AnzeigeRGBVoll");
            default:
                return edit("AnzeigeTColor");
        }
    }

    // Whether a channel edit holds a text the integer conversion refuses: the state in which
    // the window has shown the conversion message and its displays may lag.
    bool ConversionErrorShowing() const {
        for (int i = 0; i < 3; ++i) {
            try {
                core::StrToInt(ChannelEdit(i)->text().toStdString());
            } catch (const core::ConversionError&) {
                return true;
            }
        }
        return false;
    }

    // Rules that hold whatever the user typed: the strip, the mix, the page, the notation
    // shown, the last drop and the saved file. "" when all hold.
    std::string Rules() {
        const std::array<TColor, 15> steps =
            core::Gradient(Shown(Brush("Shape6")), Shown(Brush("Shape22")));
        for (int k = 0; k < 15; ++k) {
            const TColor got = shape("Shape" + QString::number(7 + k))->brushColor();
            if (got != steps[k])
                return "Shape" + std::to_string(7 + k) + " is " + Hex(got) + ", not " +
                       Hex(steps[k]);
        }
        const TColor mix = core::MixColors(Shown(Brush("Shape4")), Shown(Brush("Shape3")),
                                           bar("AuswahlMischung")->value() & 0xFF);
        if (Brush("Shape5") != mix)
            return "mix is " + Hex(Brush("Shape5")) + ", not " + Hex(mix);
        const int page = get<QComboBox>("PalAuswahl")->currentIndex();
        if (get<QStackedWidget>("Farbpaletten")->currentIndex() != page)
            return "page shown is not page " + std::to_string(page);
        for (QLineEdit* e :
             {edit("AnzeigeHTMLVoll"), edit("AnzeigeRGBVoll"), edit("AnzeigeTColor")}) {
            if (e->isVisible() != (e == Visible()))
                return e->objectName().toStdString() + " visible " + std::to_string(e->isVisible());
        }
        if (!fault_.empty())
            return std::exchange(fault_, {});
        if (auto [target, c] = lastDrop_; target) {
            const std::string name = target->objectName().toStdString();
            if (auto* s = qobject_cast<TShape*>(target);
                s && s->acceptDrops() && !name.starts_with("AnzeigeFarbePal")) {
                const TColor expected = s == shape("AnzeigeFarbe") ? Shown(c) : c;
                if (s->brushColor() != expected && !ConversionErrorShowing())
                    return name + " took " + Hex(s->brushColor()) + ", not " + Hex(expected);
            }
            if (name == "Shape23" || name == "FarbeGradient") {
                const std::string code = core::ColorToHTML(Shown(c));
                if (text("FarbeGradient") != code || Brush("Shape23") != c)
                    return "probe shows " + text("FarbeGradient") + " / " + Hex(Brush("Shape23")) +
                           " after " + Hex(c);
            }
        }
        if (picked_ && !ConversionErrorShowing() && form->currentColor() != *picked_)
            return "the pick made " + Hex(form->currentColor()) + " current, not " + Hex(*picked_);
        if (get<TJvZoom>("JvZoom1")->active() || QWidget::mouseGrabber() != nullptr)
            return "the magnifier is still active or the mouse still captured";
        if (saved_) {
            const palette::Colors loaded = palette::Load(settingsFile);
            if (loaded != *saved_)
                return "the saved file loads other colours";
            saved_.reset();
        }
        return "";
    }

    // The displays of the current colour agree. "" when they do.
    std::string Displays() const {
        const TColor current = form->currentColor();
        for (int i = 0; i < 3; ++i) {
            const int position = ChannelBar(i)->value();
            const QString shown = ChannelEdit(i)->text();
            if (shown != QString::number(position))
                return "channel " + std::to_string(i) + " edit '" + shown.toStdString() +
                       "', bar " + std::to_string(position);
        }
        const TColor channels =
            core::RGB(ChannelBar(0)->value(), ChannelBar(1)->value(), ChannelBar(2)->value());
        if (current != channels)
            return "current colour " + Hex(current) + ", bars " + Hex(channels);
        const QString html = edit("AnzeigeHTMLVoll")->text();
        const std::string typed = html.toStdString();
        const bool typedAndTaken =
            html == typedHtml_ &&
            (!core::IsValidHTMLText(typed) || core::HTMLToColor(typed, current) == current);
        if (typed != core::ColorToHTML(current) && !typedAndTaken)
            return "HTML '" + typed + "' for " + Hex(current);
        const std::string rgb = core::RGBNotation(text("AnzeigeRGBRot"), text("AnzeigeRGBGruen"),
                                                  text("AnzeigeRGBBlau"));
        if (text("AnzeigeRGBVoll") != rgb)
            return "RGB '" + text("AnzeigeRGBVoll") + "'";
        if (text("AnzeigeTColor") != core::ColorToString(current))
            return "TColor '" + text("AnzeigeTColor") + "' for " + Hex(current);
        const TColor preview = Brush("AnzeigeHell");
        if (preview != current &&
            preview != core::AdjustBrightness(current, bar("ScrollBarHell")->value()))
            return "preview " + Hex(preview) + " for " + Hex(current);
        if (get<TColorBox>("ColorBox1")->noneColorColor() != current)
            return "none colour " + Hex(get<TColorBox>("ColorBox1")->noneColorColor());
        const std::array<TColor, 6> masks =
            core::KomplimentaerFarben(current, form->systemColors());
        for (int i = 0; i < 6; ++i) {
            const QString n = QString::number(i + 1);
            if (Brush("AnzeigeFarbePal" + n) != masks[i])
                return "contrast " + std::to_string(i + 1) + " is " +
                       Hex(Brush("AnzeigeFarbePal" + n)) + ", not " + Hex(masks[i]);
            if (text("FarbePal" + n) != core::ColorToHTML(masks[i]))
                return "contrast text " + std::to_string(i + 1) + " '" + text("FarbePal" + n) + "'";
        }
        return "";
    }

    // The messages an action showed: only the integer conversion of a channel text may fail.
    std::string UnexpectedMessage(qsizetype from) const {
        static const QRegularExpression conversion("^'[^']*' ist kein gültiger Integerwert$");
        for (qsizetype i = from; i < messages.size(); ++i) {
            if (!conversion.match(messages[i]).hasMatch())
                return "message: " + messages[i].toStdString();
        }
        return "";
    }

    std::mt19937_64 random_;
    std::vector<TShape*> shapes_, sources_;
    std::vector<QWidget*> targets_;
    // The targets with rules of their own: the current colour, the mixer, the strip, the probe.
    std::vector<QWidget*> keyTargets_;
    QString typedHtml_;
    std::pair<QWidget*, TColor> lastDrop_{};
    std::optional<palette::Colors> saved_;
    picker_test::FakeScreen screen_;
    std::optional<TColor> picked_;
    std::string fault_;
};

TEST_F(RandomSessionTest, DisplaysAgreeAfterEveryAction) {
    const std::uint64_t seed = Seed();
    const long actions = ActionCount();
    random_.seed(seed);
    std::cout << "random session: TINTALO_SEED=" << seed << " TINTALO_ACTIONS=" << actions
              << std::endl;
    std::deque<std::string> recent;
    long errors = 0, agreeing = 0;
    std::map<std::string, long> kinds;  // actions by the first word of their description
    for (long n = 1; n <= actions; ++n) {
        const qsizetype before = messages.size();
        recent.push_back(Act());
        if (recent.size() > 12)
            recent.pop_front();
        errors += messages.size() - before;
        ++kinds[recent.back().substr(0, recent.back().find(' '))];
        std::string broken = UnexpectedMessage(before);
        if (broken.empty())
            broken = Rules();
        if (broken.empty() && !ConversionErrorShowing()) {
            broken = Displays();
            ++agreeing;
        }
        if (!broken.empty()) {
            std::ostringstream log;
            for (const std::string& step : recent)
                log << "\n  " << step;
            FAIL() << "after action " << n << " of seed " << seed << ": " << broken
                   << "\nlast actions:" << log.str();
        }
        if (n % 200 == 0)
            QCoreApplication::processEvents();
    }
    // The last palettes saved come back in a new window.
    Save();
    EXPECT_EQ(Rules(), "");
    const palette::Colors last = Swatches(*form);
    EXPECT_EQ(Swatches(TForm1(settingsFile)), last);

    std::cout << "random session: " << actions << " actions (";
    for (const auto& [kind, count] : kinds)
        std::cout << kind << " " << count << (kind == kinds.rbegin()->first ? "" : ", ");
    std::cout << "), " << errors << " conversion messages; the displays agreed after " << agreeing
              << " actions without a conversion error, every other check after all" << std::endl;
}

}  // namespace
