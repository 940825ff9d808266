// The window's state stays normal whatever asks for another; the portal handle of a window.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <QWindow>

#include "platform/WaylandWindow.h"

namespace {

// Runs the event loop for ms milliseconds.
void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct StateCase {
    const char* name;
    Qt::WindowStates requested;
    Qt::WindowStates kept;
};

class KeepNormalStateTest : public testing::TestWithParam<StateCase> {};

TEST_P(KeepNormalStateTest, UndoesMaximisedAndFullScreenOnly) {
    QWindow window;
    window.resize(476, 422);
    window.show();
    platform::KeepNormalState(&window);
    window.setWindowStates(GetParam().requested);
    Wait(50);
    EXPECT_EQ(window.windowStates(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepNormalStateTest,
    testing::Values(StateCase{"Maximised", Qt::WindowMaximized, Qt::WindowNoState},
                    StateCase{"FullScreen", Qt::WindowFullScreen, Qt::WindowNoState},
                    StateCase{"Both", Qt::WindowMaximized | Qt::WindowFullScreen,
                              Qt::WindowNoState},
                    StateCase{"MinimisedStays", Qt::WindowMinimized, Qt::WindowMinimized},
                    StateCase{"MinimisedAndMaximised", Qt::WindowMinimized | Qt::WindowMaximized,
                              Qt::WindowMinimized}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// A desktop that answers every undo with the large state again: the window gives in after a
// few rounds instead of keeping both sides busy, and takes up the fight again once it is back
// in its normal state a second later.
TEST(KeepNormalStateTest, GivesInToADesktopThatInsists) {
    QWindow window;
    window.resize(476, 422);
    window.show();
    platform::KeepNormalState(&window);
    int changes = 0;
    bool insisting = true;
    QObject::connect(&window, &QWindow::windowStateChanged, &window, [&](Qt::WindowState state) {
        ++changes;
        if (state == Qt::WindowNoState && insisting)
            QTimer::singleShot(0, &window, [&] { window.setWindowStates(Qt::WindowMaximized); });
    });
    window.setWindowStates(Qt::WindowMaximized);
    Wait(200);
    const int settled = changes;
    Wait(200);
    EXPECT_EQ(changes, settled) << "still undoing";
    EXPECT_EQ(window.windowStates(), Qt::WindowMaximized);

    insisting = false;
    Wait(700);
    window.setWindowStates(Qt::WindowNoState);
    Wait(20);
    window.setWindowStates(Qt::WindowMaximized);
    Wait(50);
    EXPECT_EQ(window.windowStates(), Qt::WindowNoState);
}

TEST(PortalParentHandleTest, IsEmptyWhereTheDesktopHasNoHandleForTheWindow) {
    QWindow window;
    window.show();
    EXPECT_EQ(platform::PortalParentHandle(&window), QString());
    EXPECT_EQ(platform::PortalParentHandle(nullptr), QString());
}

}  // namespace
