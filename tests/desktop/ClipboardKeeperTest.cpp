// The clipboard keeper ends the program when its last window closes and there is no
// clipboard text of its own to keep (the offscreen clipboard never belongs to the
// program). Keeping the text is tested end to end under Xvfb.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include "platform/ClipboardKeeper.h"

namespace platform {
namespace {

TEST(ClipboardKeeperTest, ClosingTheLastWindowWithNothingToKeepEndsWithStatusZero) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    ClipboardKeeper keeper(*app);
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
    EXPECT_FALSE(HasClipboardManager());

    QWindow window;
    window.show();
    QTimer::singleShot(0, &window, &QWindow::close);
    QTimer::singleShot(10000, app, [] { QCoreApplication::exit(99); });  // hang guard
    EXPECT_EQ(QGuiApplication::exec(), 0);
    EXPECT_FALSE(keeper.isKeeping());
}

}  // namespace
}  // namespace platform
