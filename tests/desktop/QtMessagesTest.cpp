// Qt's English lines for conditions a user meets become German lines of ours; all other
// messages pass unchanged.
#include <gtest/gtest.h>

#include <QtGlobal>
#include <string>

#include "platform/QtMessages.h"
#include "tests/core/CaseName.h"

namespace platform {
namespace {

struct MessageCase {
    const char* name;
    const char* qt;
    const char* german;  // empty: passed on as it is
};

class GermanQtMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(GermanQtMessageTest, ReplacesOnlyTheKnownLines) {
    EXPECT_EQ(GermanQtMessage(QString::fromUtf8(GetParam().qt)).toStdString(), GetParam().german);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GermanQtMessageTest,
    testing::Values(
        MessageCase{"RuntimeFolder",
                    "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'",
                    "Tintalo: XDG_RUNTIME_DIR ist nicht gesetzt; Laufzeitdateien kommen nach "
                    "„/tmp/runtime-root“."},
        MessageCase{"X11Broke", "The X11 connection broke (error 1). Did the X11 server die?",
                    "Tintalo: Die Verbindung zum X-Server ist abgebrochen (wurde er beendet?); "
                    "Tintalo endet."},
        MessageCase{"X11BrokeNewerWording", "The X11 connection broke: I/O error (code 1)",
                    "Tintalo: Die Verbindung zum X-Server ist abgebrochen (wurde er beendet?); "
                    "Tintalo endet."},
        MessageCase{"OtherRuntimeMessage",
                    "QStandardPaths: wrong permissions on runtime directory /run/user/0", ""},
        MessageCase{"Unrelated", "This plugin does not support grabbing the mouse", ""}),
    CaseName{});

// Installed, the handler prints the German line in place of Qt's and lets others through.
TEST(GermanQtMessagesTest, ThePrintedLineIsGerman) {
    InstallGermanQtMessages();
    testing::internal::CaptureStderr();
    qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-x'");
    qWarning("etwas anderes");
    const std::string log = testing::internal::GetCapturedStderr();
    qInstallMessageHandler(nullptr);
    EXPECT_EQ(log,
              "Tintalo: XDG_RUNTIME_DIR ist nicht gesetzt; Laufzeitdateien kommen nach "
              "„/tmp/runtime-x“.\netwas anderes\n");
}

}  // namespace
}  // namespace platform
