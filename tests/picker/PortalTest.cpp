// The desktop portal's colour picker, and the eyedropper on a screen it may not read, against
// a fake portal (fake_portal.cpp) on a private session bus.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/PortalColorPicker.h"
#include "tests/core/CaseName.h"
#include "tests/picker/FakeScreen.h"
#include "tests/picker/PrintName.h"
#include "ui/Eyedropper.h"

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");

struct FractionCase {
    const char* name;
    double red, green, blue;
    core::TColor expected;
};
void PrintTo(const FractionCase& row, std::ostream* os) {
    picker_test::PrintRowName(row, os);
}

class ColorFromFractionsTest : public testing::TestWithParam<FractionCase> {};

TEST_P(ColorFromFractionsTest, RoundsEachChannelToAByte) {
    const FractionCase& row = GetParam();
    EXPECT_EQ(platform::ColorFromFractions(row.red, row.green, row.blue), row.expected);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, ColorFromFractionsTest,
    testing::Values(FractionCase{"Black", 0, 0, 0, core::clBlack},
                    FractionCase{"White", 1, 1, 1, core::clWhite},
                    FractionCase{"Exact", 0.2, 0.6, 0.8, core::RGB(51, 153, 204)},
                    // 0.999 * 255 = 254.7 and 0.003 * 255 = 0.77: truncating would lose both.
                    FractionCase{"RoundsNotTruncates", 0.999, 0.5, 0.003, core::RGB(255, 128, 1)},
                    FractionCase{"OutOfRangeClamped", -0.5, 1.5, 0.5, core::RGB(0, 255, 128)},
                    FractionCase{"NotANumberIsZero", kNaN, 0.5, 0.5, core::RGB(0, 128, 128)}),
    CaseName());

// Starts the fake portal and ends it again; the tests skip unless ctest runs them on their
// own bus, so that no real portal is disturbed or answers in its place.
class PortalTest : public testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariable("TINTALO_PRIVATE_BUS") != QLatin1String("1"))
            GTEST_SKIP() << "needs a private session bus: run through ctest (picker_portal)";
    }
    void TearDown() override {
        if (fake_.state() == QProcess::NotRunning)
            return;
        fake_.terminate();
        fake_.waitForFinished(5000);
        EXPECT_TRUE(QTest::qWaitFor([] { return !Registered(); }, 5000));
    }
    static bool Registered() {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(kPortal);
    }
    void StartPortal(const QStringList& args) {
        fake_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        fake_.start(QStringLiteral(FAKE_PORTAL), args);
        ASSERT_TRUE(fake_.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor([] { return Registered(); }, 5000)) << "fake portal absent";
    }
    QString PortalOutput() { return QString::fromUtf8(fake_.readAllStandardOutput()); }

    struct Outcome {
        int answers = 0;
        std::optional<core::TColor> color;
        bool cancelled = false;
        QString failure;
    };
    // Runs one pick of `picker` to its end.
    static Outcome Pick(platform::PortalColorPicker& picker, const QString& parentWindow = {}) {
        Outcome outcome;
        QObject receiver;
        QObject::connect(&picker, &platform::PortalColorPicker::picked, &receiver,
                         [&](core::TColor c) {
                             ++outcome.answers;
                             outcome.color = c;
                         });
        QObject::connect(&picker, &platform::PortalColorPicker::cancelled, &receiver, [&] {
            ++outcome.answers;
            outcome.cancelled = true;
        });
        QObject::connect(&picker, &platform::PortalColorPicker::failed, &receiver,
                         [&](const QString& m) {
                             ++outcome.answers;
                             outcome.failure = m;
                         });
        EXPECT_TRUE(picker.pick(parentWindow));
        EXPECT_TRUE(picker.busy());
        EXPECT_FALSE(picker.pick()) << "a second pick started while one runs";
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.answers > 0; }, 10000)) << "no answer";
        QTest::qWait(50);
        EXPECT_EQ(outcome.answers, 1);
        EXPECT_FALSE(picker.busy());
        return outcome;
    }
    static Outcome Pick(const QString& parentWindow = {}) {
        platform::PortalColorPicker picker;
        return Pick(picker, parentWindow);
    }
    void StopPortal() {
        fake_.terminate();
        ASSERT_TRUE(fake_.waitForFinished(5000));
        ASSERT_TRUE(QTest::qWaitFor([] { return !Registered(); }, 5000));
    }
    // Ends the portal once it has logged a PickColor.
    void StopPortalAfterPickColor() {
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                log_ += PortalOutput();
                return log_.contains(QLatin1String("PickColor"));
            },
            5000))
            << "the portal was not asked";
        StopPortal();
    }

    QString log_;
    QProcess fake_;
};

TEST_F(PortalTest, ThePickedColourIsRoundedToBytes) {
    StartPortal({"color", "0.999", "0.5", "0.003"});
    const Outcome outcome = Pick(QStringLiteral("x11:4a0000b"));
    EXPECT_EQ(outcome.color, core::RGB(255, 128, 1));
    const QString request = PortalOutput();
    EXPECT_TRUE(request.contains(QLatin1String("parent=\"x11:4a0000b\""))) << qPrintable(request);
    EXPECT_TRUE(request.contains(QLatin1String("token=\"tintalo"))) << qPrintable(request);
}

TEST_F(PortalTest, AnswersOnARequestPathThePortalChoseAlsoArrive) {
    StartPortal({"ownpath", "0.2", "0.6", "0.8"});
    EXPECT_EQ(Pick().color, core::RGB(51, 153, 204));
}

// The user closed the desktop's picker: some portals answer "cancelled", others (a wlroots
// back end) "ended otherwise". Neither is a failure to report.
class PortalCancelTest : public PortalTest, public testing::WithParamInterface<const char*> {};

TEST_P(PortalCancelTest, ACancelledPickEndsQuietly) {
    StartPortal({GetParam()});
    const Outcome outcome = Pick();
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(outcome.color);
    EXPECT_TRUE(outcome.failure.isEmpty()) << qPrintable(outcome.failure);
}

INSTANTIATE_TEST_SUITE_P(Answers, PortalCancelTest, testing::Values("cancel", "other"));

// A portal that took the pick and then ended (crashed, restarted) will never answer: the pick
// ends with a message, and the next one asks the portal that is there now.
TEST_F(PortalTest, APortalThatEndsWithThePickEndsItAndTheNextPickAsksAgain) {
    StartPortal({"silent"});
    platform::PortalColorPicker picker;
    QTimer::singleShot(0, [this] { StopPortalAfterPickColor(); });
    const Outcome gone = Pick(picker);
    EXPECT_FALSE(gone.color);
    EXPECT_EQ(gone.failure, platform::PortalGoneMessage());

    StartPortal({"color", "0.2", "0.6", "0.8"});
    EXPECT_EQ(Pick(picker).color, core::RGB(51, 153, 204));
}

// A portal that stays but never answers: the pick ends after the answer timeout, the portal is
// told to drop the request, and the next pick asks again.
TEST_F(PortalTest, ASilentPortalEndsThePickAfterTheTimeoutAndTheNextPickAsksAgain) {
    StartPortal({"silent"});
    platform::PortalColorPicker picker;
    picker.setAnswerTimeout(std::chrono::milliseconds(300));
    EXPECT_EQ(Pick(picker).failure, platform::PortalSilentMessage());
    EXPECT_EQ(Pick(picker).failure, platform::PortalSilentMessage());
    EXPECT_EQ(PortalOutput().count(QLatin1String("PickColor")), 2);
}

// A portal that never replies to the call itself: the same message at the program's own
// timeout, not D-Bus's refusal.
TEST_F(PortalTest, APortalThatNeverRepliesEndsThePickAtTheProgramsTimeout) {
    StartPortal({"mute"});
    platform::PortalColorPicker picker;
    picker.setAnswerTimeout(std::chrono::milliseconds(300));
    EXPECT_EQ(Pick(picker).failure, platform::PortalSilentMessage());
    EXPECT_EQ(Pick(picker).failure, platform::PortalSilentMessage());
}

// A portal whose back ends offer no colour picker: the message names the missing part and
// the way that always works.
TEST_F(PortalTest, APortalWithoutScreenshotSaysWhatIsMissing) {
    StartPortal({"noscreenshot"});
    const QString failure = Pick().failure;
    EXPECT_EQ(failure, platform::NoScreenshotPortalMessage());
    EXPECT_TRUE(failure.contains(QLatin1String("org.freedesktop.portal.Screenshot")));
    EXPECT_TRUE(failure.contains(QLatin1String("HTML-Code")));
}

struct RefusalCase {
    const char* name;
    const char* mode;  // nullptr: no portal on the bus at all
};
void PrintTo(const RefusalCase& row, std::ostream* os) {
    picker_test::PrintRowName(row, os);
}

class PortalRefusalTest : public PortalTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(PortalRefusalTest, SaysInGermanThatTheDesktopDoesNotAllowIt) {
    if (GetParam().mode)
        StartPortal({GetParam().mode});
    const Outcome outcome = Pick();
    EXPECT_FALSE(outcome.color);
    EXPECT_EQ(
        outcome.failure,
        QStringLiteral("Dieser Desktop erlaubt Tintalo nicht, Farben vom Bildschirm zu lesen."));
}

INSTANTIATE_TEST_SUITE_P(Cases, PortalRefusalTest,
                         testing::Values(RefusalCase{"NoPortal", nullptr},
                                         RefusalCase{"ErrorReply", "error"}),
                         CaseName());

// On a desktop that may not be read, a left press on the magnifier asks the portal, and its
// colour becomes current through the scroll bars; the magnifier and the capture stay idle.
class EyedropperPortalTest : public PortalTest {
protected:
    EyedropperPortalTest() { screen.readable = false; }

    picker_test::FakeScreen screen;
    TJvZoom zoom;
    std::vector<core::TColor> colors;
    std::vector<QString> messages;
    int captures = 0;
    Eyedropper eyedropper{&zoom,
                          {.setSwatch = [](core::TColor) { ADD_FAILURE() << "swatch painted"; },
                           .setColor = [this](core::TColor c) { colors.push_back(c); },
                           .showMessage = [this](const QString& m) { messages.push_back(m); },
                           .capture = [this](bool) { ++captures; }},
                          &screen};
};

TEST_F(EyedropperPortalTest, PressAsksThePortalAndSetsItsColour) {
    StartPortal({"color", "0.5", "0.25", "1.0"});
    eyedropper.press(Qt::RightButton);
    eyedropper.press(Qt::LeftButton);
    EXPECT_FALSE(eyedropper.picking());
    EXPECT_FALSE(zoom.active());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !colors.empty(); }, 10000));
    EXPECT_EQ(colors, std::vector<core::TColor>{core::RGB(128, 64, 255)});
    EXPECT_EQ(PortalOutput().count(QLatin1String("PickColor")), 1) << "right press asked too";
    QImage shown(zoom.size(), QImage::Format_RGB32);
    zoom.render(&shown);
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), qRgb(128, 64, 255))
        << "the magnifier does not show the picked colour";

    eyedropper.release();
    EXPECT_EQ(colors.size(), 1u) << "release set a colour of its own";
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(screen.pixelReads + screen.areaReads, 0);
}

TEST_F(EyedropperPortalTest, WithoutAPortalAMessageSaysSoAndTheColourStays) {
    eyedropper.press(Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, 10000));
    EXPECT_EQ(
        messages.front(),
        QStringLiteral("Dieser Desktop erlaubt Tintalo nicht, Farben vom Bildschirm zu lesen."));
    EXPECT_TRUE(colors.empty());
}

// While the desktop's picker is open the magnifier says so (its word and the busy cursor), and
// a second press tells that a pick is pending instead of doing nothing.
TEST_F(EyedropperPortalTest, WhileThePortalPicksTheMagnifierWaitsAndASecondPressSaysSo) {
    zoom.resize(49, 44);
    QImage idle(zoom.size(), QImage::Format_RGB32);
    zoom.render(&idle);
    StartPortal({"silent"});
    eyedropper.press(Qt::LeftButton);
    EXPECT_TRUE(zoom.waiting());
    EXPECT_EQ(zoom.cursor().shape(), Qt::BusyCursor);
    QImage waiting(zoom.size(), QImage::Format_RGB32);
    zoom.render(&waiting);
    EXPECT_NE(waiting, idle) << "the magnifier looks the same while the pick is pending";

    eyedropper.press(Qt::LeftButton);
    EXPECT_EQ(messages, std::vector<QString>{platform::PickPendingMessage()});
    StopPortalAfterPickColor();
    EXPECT_EQ(log_.count(QLatin1String("PickColor")), 1) << "the second press asked again";
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.size() == 2; }, 10000));
    EXPECT_FALSE(zoom.waiting());
    EXPECT_EQ(zoom.cursor().shape(), Qt::CrossCursor);
    QImage after(zoom.size(), QImage::Format_RGB32);
    zoom.render(&after);
    EXPECT_EQ(after, idle);
}

TEST_F(EyedropperPortalTest, AfterThePortalWentAwayTheNextPressAsksTheNewOne) {
    StartPortal({"silent"});
    eyedropper.press(Qt::LeftButton);
    StopPortalAfterPickColor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, 10000));
    EXPECT_EQ(messages, std::vector<QString>{platform::PortalGoneMessage()});

    StartPortal({"color", "0.5", "0.25", "1.0"});
    eyedropper.press(Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !colors.empty(); }, 10000));
    EXPECT_EQ(colors, std::vector<core::TColor>{core::RGB(128, 64, 255)});
    EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
