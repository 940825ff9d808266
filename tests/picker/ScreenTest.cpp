// Where screen reads land: the area around the cursor at the screen's edges, and the mapping
// from Qt's logical coordinates to device pixels on a scaled screen beside an unscaled one.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "platform/Screen.h"
#include "tests/core/CaseName.h"
#include "tests/picker/PrintName.h"

namespace {

struct PlaceCase {
    const char* name;
    QPoint centre;
    QSize size;
    QRect bounds;
    QRect expected;
};
void PrintTo(const PlaceCase& row, std::ostream* os) {
    picker_test::PrintRowName(row, os);
}

class PlaceAreaTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceAreaTest, CentresOnTheCursorAndStaysInsideTheMonitor) {
    const PlaceCase& row = GetParam();
    EXPECT_EQ(platform::PlaceArea(row.centre, row.size, row.bounds), row.expected);
}

const QSize kZoom(24, 22);
const QRect kScreen(0, 0, 200, 150);
const QRect kSecondMonitor(1280, 0, 1280, 1024);

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceAreaTest,
    testing::Values(
        PlaceCase{"Centre", {100, 75}, kZoom, kScreen, {88, 64, 24, 22}},
        PlaceCase{"LeftEdge", {3, 75}, kZoom, kScreen, {0, 64, 24, 22}},
        PlaceCase{"RightEdge", {199, 75}, kZoom, kScreen, {176, 64, 24, 22}},
        PlaceCase{"TopEdge", {100, 2}, kZoom, kScreen, {88, 0, 24, 22}},
        PlaceCase{"BottomEdge", {100, 149}, kZoom, kScreen, {88, 128, 24, 22}},
        PlaceCase{"TopLeftCorner", {0, 0}, kZoom, kScreen, {0, 0, 24, 22}},
        PlaceCase{"BottomRightCorner", {199, 149}, kZoom, kScreen, {176, 128, 24, 22}},
        PlaceCase{"JustInsideNeedsNoShift", {12, 11}, kZoom, kScreen, {0, 0, 24, 22}},
        PlaceCase{
            "SecondMonitorInnerEdge", {1281, 500}, kZoom, kSecondMonitor, {1280, 489, 24, 22}},
        PlaceCase{
            "SecondMonitorOuterEdge", {2559, 1023}, kZoom, kSecondMonitor, {2536, 1002, 24, 22}},
        PlaceCase{"MonitorSmallerThanArea", {4, 2}, kZoom, QRect(0, 0, 10, 5), {0, 0, 10, 5}}),
    CaseName());

struct DeviceCase {
    const char* name;
    QPointF logical;
    QPoint device;
    const char* windowScreen = nullptr;  // the screen of the window given the position
};

QScreen* Named(const char* name) {
    for (QScreen* s : QGuiApplication::screens()) {
        if (name && s->name() == QLatin1String(name))
            return s;
    }
    return nullptr;
}
void PrintTo(const DeviceCase& row, std::ostream* os) {
    picker_test::PrintRowName(row, os);
}

class LogicalToDeviceTest : public testing::TestWithParam<DeviceCase> {};

// The test desktop: "Links" 0,0 800x600 at scale 1, "Rechts" 800,0 800x600 at scale 2.
TEST_P(LogicalToDeviceTest, FindsThePixelUnderTheScaledPosition) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    const DeviceCase& row = GetParam();
    QScreen* windowScreen = Named(row.windowScreen);
    EXPECT_EQ(platform::LogicalToDevice(row.logical, windowScreen), row.device);
    // Qt's own mapping takes the pixel back to a position in it.
    const QPointF back = platform::DeviceToLogical(row.device, windowScreen);
    EXPECT_LT(std::abs(back.x() - row.logical.x()), 1.0);
    EXPECT_LT(std::abs(back.y() - row.logical.y()), 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogicalToDeviceTest,
    testing::Values(DeviceCase{"UnscaledWholePixel", {10, 20}, {10, 20}},
                    DeviceCase{"UnscaledInsidePixel", {10.7, 20.2}, {10, 20}},
                    DeviceCase{"ScaledScreenOrigin", {800, 0}, {800, 0}},
                    DeviceCase{"ScaledEvenPixel", {900, 100}, {1000, 200}},
                    // Half a logical pixel is a whole device pixel: odd pixels are reachable.
                    DeviceCase{"ScaledOddPixel", {900.5, 100.5}, {1001, 201}},
                    DeviceCase{"ScaledLastPixel", {1599.5, 599.5}, {2399, 1199}},
                    // On no screen Qt scales by the screen of the window that got the event.
                    DeviceCase{"OnNoScreenBesideAnUnscaledWindow", {700, 900}, {700, 900}, "Links"},
                    DeviceCase{"OnNoScreenBesideAScaledWindow", {750, 650}, {700, 1300}, "Rechts"},
                    DeviceCase{"OnNoScreenLeftOfEverything", {-5, -5}, {-5, -5}}),
    CaseName());

TEST(MonitorAtTest, GivesTheDeviceRectangleOfTheScreenUnderThePoint) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    EXPECT_EQ(platform::MonitorAt({10, 10}), QRect(0, 0, 800, 600));
    EXPECT_EQ(platform::MonitorAt({799, 599}), QRect(0, 0, 800, 600));
    EXPECT_EQ(platform::MonitorAt({800, 0}), QRect(800, 0, 1600, 1200));
    EXPECT_EQ(platform::MonitorAt({2399, 1199}), QRect(800, 0, 1600, 1200));
    EXPECT_EQ(platform::MonitorAt({5000, 10}), QRect(800, 0, 1600, 1200));
}

}  // namespace
