// The palettes in the window: loaded at creation, written by "Speichern", shown by page.
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <fstream>
#include <iterator>
#include <set>

#include "tests/ui/WindowTest.h"

namespace {

using core::TColor;

// The system-colour flag fills the top byte, so the value is negative as a signed number:
// -16777216 + 15 = -16777201, the text that the save test looks for in the file.
constexpr TColor kButtonFace = core::clSystemColor | 15;

class PaletteTest : public WindowTest {
protected:
    TShape* Swatch(int n) const { return shape("CFarbe" + QString::number(n)); }
    // Takes the window as a parameter so that tests can also read one they built themselves.
    // Swatch names count from 1 and the array from 0, so CFarbe48 lands in colors[47]. Each name
    // must exist in the window, as the pointer found is used unchecked.
    palette::Colors Swatches(const TForm1& window) const {
        palette::Colors colors{};
        for (int n = 1; n <= palette::kColorCount; ++n)
            colors[n - 1] = window.findChild<TShape*>("CFarbe" + QString::number(n))->brushColor();
        return colors;
    }
    // 48 different colours, one of them a system-colour reference (a negative value).
    void FillSwatches() {
        // The red part is n itself, so no two swatches match and a mix-up of positions shows. The
        // largest blue part is 4 * 48 = 192, which still fits in a byte.
        for (int n = 1; n <= palette::kColorCount; ++n)
            Swatch(n)->setBrushColor(core::RGB(n, 255 - n, 4 * n));
        Swatch(17)->setBrushColor(kButtonFace);
    }
    void PressSave() { QTest::mouseClick(get<QPushButton>("Button1"), Qt::LeftButton); }
    // Binary mode keeps line ends as they were written. A file that can't be opened gives an empty
    // string, not an error.
    std::string FileBytes() const {
        std::ifstream in(settingsFile, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string ExpectedSaveMessage() const {
        return "Die Farbpaletten konnten nicht in „" + settingsFile.string() +
               "“ gespeichert werden: ";
    }
};

TEST_F(PaletteTest, SavedPalettesComeBackInANewWindow) {
    FillSwatches();
    const palette::Colors saved = Swatches(*form);
    PressSave();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_NE(FileBytes().find("CFarbe17=-16777201\n"), std::string::npos) << FileBytes();

    // The first window is gone before the second is built, so the colours compared below can only
    // have come through the file.
    form.reset();
    TForm1 reopened(settingsFile);
    EXPECT_EQ(Swatches(reopened), saved);
}

// An installed program shows the palette shipped beside it and saves into the user's file.
TEST_F(PaletteTest, ShippedPaletteShowsAndTheSaveGoesToTheUsersFile) {
    const std::filesystem::path dir = settingsDir.path().toStdString();
    const std::filesystem::path shipped = dir / "bin" / "tintalo.ini";
    const std::filesystem::path user = dir / "config" / "tintalo" / "tintalo.ini";
    // Only the shipped file's folder is made here. The user's folder doesn't exist yet, so the
    // save has to create it.
    std::filesystem::create_directories(shipped.parent_path());
    const std::string shippedText = "[CFarben]\nCFarbe1=255\nCFarbe48=65280\n";
    std::ofstream(shipped, std::ios::binary) << shippedText;

    TForm1 window(palette::SettingsFiles(shipped, user));
    EXPECT_EQ(Swatches(window)[0], 255);
    EXPECT_EQ(Swatches(window)[47], 65280);
    window.findChild<TShape*>("CFarbe2")->setBrushColor(kButtonFace);
    window.findChild<QPushButton*>("Button1")->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // Compares the whole palette: the user's file must hold the colours taken from the shipped
    // file, such as 255 in CFarbe1, as well as the one swatch changed here.
    EXPECT_EQ(palette::Load(user), Swatches(window));
    std::ifstream in(shipped, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), shippedText);
}

TEST_F(PaletteTest, SavingTwiceWritesTheSameBytes) {
    FillSwatches();
    PressSave();
    const std::string first = FileBytes();
    PressSave();
    EXPECT_EQ(FileBytes(), first);
    // Two failed saves would leave two equal empty strings above, so the absence of messages is
    // part of the proof.
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(PaletteTest, AFailedSaveSaysSoInGermanAndChangesNothing) {
    FillSwatches();
    // A folder at the file's path makes the save fail. The fixture's window already exists by now,
    // so its loading isn't affected.
    std::filesystem::create_directory(settingsFile);
    const palette::Colors before = Swatches(*form);
    get("Button1")->setFocus(Qt::MouseFocusReason);  // as the click leaves it
    // Taken after the focus is set, since a focus mark drawn by the click would otherwise count as
    // a difference.
    const QImage picture = form->grab().toImage();

    PressSave();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].toStdString(),
              ExpectedSaveMessage() + "An dieser Stelle steht ein Ordner.");
    EXPECT_EQ(Swatches(*form), before);
    EXPECT_EQ(form->grab().toImage(), picture);
    EXPECT_TRUE(std::filesystem::is_directory(settingsFile));
    EXPECT_TRUE(std::filesystem::is_empty(settingsFile));
    // The one entry allowed is the folder made above.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(settingsDir.path().toStdString()),
                            std::filesystem::directory_iterator()),
              1)
        << "a temporary file was left behind";
}

TEST_F(PaletteTest, AFailedSaveIsShownInAMessageBoxTitledWithTheProgram) {
    std::filesystem::create_directory(settingsFile);
    // Without a reporter of its own the program falls back to the message box, so nothing is
    // gathered in `messages` here.
    ui::SetErrorReporter({});
    QString title, text;
    // The box opens from the event loop after the click.
    QTimer answer;
    // Polling finds the box whenever it opens, and the timer keeps firing while the box runs its
    // own event loop. Text and title are copied before accept() closes it.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            box->accept();
        }
    });
    answer.start(10);
    PressSave();
    // The title doubles as the signal that the box was seen. If none opens, the wait times out and
    // the test fails instead of hanging.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !title.isEmpty(); }));
    EXPECT_EQ(title.toStdString(), "Korvanet Tintalo");
    // Only the start is compared; the reason that follows it is checked in the test before.
    EXPECT_TRUE(text.toStdString().starts_with(ExpectedSaveMessage())) << text.toStdString();
}

TEST_F(PaletteTest, PageChoiceShowsTheTwelveSwatchesOfThatPage) {
    auto* choice = get<QComboBox>("PalAuswahl");
    auto* pages = get<QStackedWidget>("Farbpaletten");
    // Where the swatches stand on their pages is checked with the layout.
    for (int item : {2, 3, 0, 1}) {
        SCOPED_TRACE(item);
        choice->setFocus();
        // Home gives a known start whatever the last round chose; item 2 then takes two Down
        // presses and ends at "Palette 3".
        QTest::keyClick(choice, Qt::Key_Home);
        for (int i = 0; i < item; ++i)
            QTest::keyClick(choice, Qt::Key_Down);
        EXPECT_EQ(choice->currentText().toStdString(), "Palette " + std::to_string(item + 1));
        EXPECT_EQ(pages->currentWidget()->objectName().toStdString(),
                  "Pal" + std::to_string(item + 1));
        std::set<int> shown;
        for (int n = 1; n <= palette::kColorCount; ++n) {
            // isVisible() also depends on the parents, so swatches on the stack's hidden pages
            // don't count.
            if (Swatch(n)->isVisible())
                shown.insert(n);
        }
        std::set<int> page;
        // Item 2 expects swatches 25 to 36.
        for (int n = 12 * item + 1; n <= 12 * item + 12; ++n)
            page.insert(n);
        EXPECT_EQ(shown, page);
    }
}

}  // namespace
