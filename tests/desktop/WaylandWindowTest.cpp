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

TEST(PortalParentHandleTest, IsEmptyWhereTheDesktopHasNoHandleForTheWindow) {
    QWindow window;
    window.show();
    EXPECT_EQ(platform::PortalParentHandle(&window), QString());
    EXPECT_EQ(platform::PortalParentHandle(nullptr), QString());
}

}  // namespace
