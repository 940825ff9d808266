// The default way failures are shown: a modal box, one at a time, opened from the event loop
// once no mouse button is held.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <filesystem>

#include "tests/ui/WindowTest.h"

namespace {

class MessageBoxTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ui::SetErrorReporter({});
        // Earlier tests may have pressed buttons on a window without releasing them.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (QGuiApplication::mouseButtons() & b)
                QTest::mouseRelease(form->windowHandle(), b, {}, QPoint(1, 1));
        }
        // Each box that opens is recorded and closed again a moment later.
        QObject::connect(&poll, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible() || box->property("seen").toBool())
                    continue;
                box->setProperty("seen", true);
                shown.append(box->text());
                // Whether the box's label takes its text as markup.
                const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
                const Qt::TextFormat format = label ? label->textFormat() : box->textFormat();
                const QString text = label ? label->text() : box->text();
                asMarkup.append(format == Qt::RichText ||
                                (format == Qt::AutoText && Qt::mightBeRichText(text)));
                buttonsWhenShown.append(QGuiApplication::mouseButtons());
                QTimer::singleShot(300, box, &QMessageBox::accept);
            }
        });
        poll.start(10);
    }
    void TearDown() override {
        poll.stop();
        WindowTest::TearDown();
    }
    // A point of the window over the control `name`, in window coordinates.
    QPoint Over(const char* name, QPoint offset) const {
        return get(name)->mapTo(form.get(), offset);
    }

    QTimer poll;
    QStringList shown;
    QList<Qt::MouseButtons> buttonsWhenShown;
    QList<bool> asMarkup;
};

TEST_F(MessageBoxTest, AFailingHeldScrollBarShowsOneBoxAfterTheRelease) {
    // With the red edit emptied, every step of the green bar stops at the conversion.
    Type(edit("AnzeigeRGBRot"), "");
    Leave();
    QTest::qWait(500);
    ASSERT_EQ(shown.size(), 1);
    shown.clear();
    buttonsWhenShown.clear();

    // A press in the groove steps at once and again and again while the button is held.
    QWindow* window = form->windowHandle();
    const QPoint groove = Over("ScrollBarGruen", QPoint(140, 9));
    QTest::mousePress(window, Qt::LeftButton, {}, groove);
    QTest::qWait(1000);
    EXPECT_TRUE(shown.isEmpty()) << "a box opened while the button was held";
    const int held = bar("ScrollBarGruen")->value();
    EXPECT_GT(held, 20) << "the bar did not repeat its steps";
    QTest::mouseRelease(window, Qt::LeftButton, {}, groove);
    QTest::qWait(1500);
    EXPECT_EQ(shown, QStringList{"'' ist kein gültiger Integerwert"});
    EXPECT_EQ(buttonsWhenShown, QList<Qt::MouseButtons>{Qt::NoButton});
    // Released, the bar stepped no further behind the box.
    EXPECT_EQ(bar("ScrollBarGruen")->value(), held);
}

TEST_F(MessageBoxTest, AFolderNameWithMarkupIsShownAsItIs) {
    const std::filesystem::path folder =
        std::filesystem::path(settingsDir.path().toStdString()) / "<h1><u>Festplatte defekt";
    const std::filesystem::path file = folder / "tintalo.ini";
    // A folder where the file belongs makes the save fail.
    std::filesystem::create_directories(file);
    TForm1 window(file);
    window.findChild<QPushButton*>("Button1")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }));
    const std::string expected = "Die Farbpaletten konnten nicht in „" + file.string() +
                                 "“ gespeichert werden: An dieser Stelle steht ein Ordner.";
    EXPECT_EQ(shown.front().toStdString(), expected);
    EXPECT_EQ(asMarkup, QList<bool>{false});
}

}  // namespace
