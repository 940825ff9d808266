// The window starts in the middle of the screen that holds the pointer, on the offscreen
// desktop of two screens.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include "ui/Farbe1.h"

namespace {

TEST(PlacementTest, CentredOnTheScreenThatHoldsThePointer) {
    QTemporaryDir dir;
    const std::filesystem::path settings = dir.filePath("tintalo.ini").toStdString();
    for (QScreen* screen : QGuiApplication::screens()) {
        SCOPED_TRACE(screen->name().toStdString());
        QCursor::setPos(screen->geometry().topLeft() + QPoint(5, 5));
        TForm1 form(settings);
        EXPECT_EQ(form.screen(), screen);
        const QRect area = screen->availableGeometry();
        const QRect frame = form.frameGeometry();
        EXPECT_LE(std::abs(2 * frame.left() + frame.width() - 2 * area.left() - area.width()), 1);
        EXPECT_LE(std::abs(2 * frame.top() + frame.height() - 2 * area.top() - area.height()), 1);
    }
}

}  // namespace
