// Eyedropper costs on a real X server (DISPLAY, e.g. a private Xvfb): in one run the floor, a
// bare one-pixel xcb_get_image on the root window, then our work per pointer move while
// picking (note the pointer for the magnifier, which every 50 ms asks for its area with one
// move and takes it with the next, the swatch following), the read that ends a pick, and one
// magnifier frame (read 24 x 22 pixels in one request, stretch, crosshair, paint into an
// image). Without a display
// every benchmark is skipped with a message. Each benchmark checks sampled reads against a
// window of known colour, so a fast read of wrong pixels fails.
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/Screen.h"
#include "ui/Eyedropper.h"
#include "ui/TJvZoom.h"

namespace {

constexpr QRgb kProbe = 0x2252C1;
constexpr int kLeft = 100, kTop = 100, kSize = 200;

// A pointer-like walk inside the probe window, so that a 24 x 22 area stays inside it.
int WalkX(int i) {
    return kLeft + 20 + (i * 7) % (kSize - 60);
}
int WalkY(int i) {
    return kTop + 20 + (i * 13) % (kSize - 60);
}

// The application, a window of known colour and Qt's X connection; null without a display.
struct Desktop {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<QWidget> probe;
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;

    static Desktop* Get() {
        static Desktop* desktop = Make();
        return desktop;
    }

private:
    static Desktop* Make() {
        xcb_connection_t* test = xcb_connect(nullptr, nullptr);
        const bool ok = !xcb_connection_has_error(test);
        xcb_disconnect(test);
        if (!ok)
            return nullptr;
        qputenv("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char name[] = "picker_bench";
        static char* argv[] = {name, nullptr};
        auto* d = new Desktop;
        d->app = std::make_unique<QApplication>(argc, argv);
        d->probe = std::make_unique<QWidget>(
            nullptr, Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
        d->probe->setGeometry(kLeft, kTop, kSize, kSize);
        d->probe->setAutoFillBackground(true);
        QPalette palette = d->probe->palette();
        palette.setColor(QPalette::Window, QColor(kProbe));
        d->probe->setPalette(palette);
        d->probe->show();
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < 500)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        auto* x11 = d->app->nativeInterface<QNativeInterface::QX11Application>();
        d->connection = x11->connection();
        d->root = xcb_setup_roots_iterator(xcb_get_setup(d->connection)).data->root;
        xcb_warp_pointer(d->connection, XCB_NONE, d->root, 0, 0, 0, 0, WalkX(0), WalkY(0));
        xcb_flush(d->connection);
        return d;
    }
};

Desktop* DesktopOrSkip(benchmark::State& state) {
    Desktop* desktop = Desktop::Get();
    if (!desktop)
        state.SkipWithError("needs an X display: set DISPLAY, e.g. run under Xvfb");
    return desktop;
}

void BM_BareRead1x1(benchmark::State& state) {
    Desktop* d = DesktopOrSkip(state);
    if (!d)
        return;
    int i = 0;
    for (auto _ : state) {
        auto cookie = xcb_get_image(d->connection, XCB_IMAGE_FORMAT_Z_PIXMAP, d->root, WalkX(i),
                                    WalkY(i), 1, 1, ~0u);
        xcb_get_image_reply_t* reply = xcb_get_image_reply(d->connection, cookie, nullptr);
        if (!reply)
            state.SkipWithError("xcb_get_image failed");
        benchmark::DoNotOptimize(reply);
        std::free(reply);
        ++i;
    }
}
BENCHMARK(BM_BareRead1x1)->Unit(benchmark::kMicrosecond);

// What one FormMouseMove costs while picking, the magnifier following the pointer.
void BM_PickerMove(benchmark::State& state) {
    Desktop* d = DesktopOrSkip(state);
    if (!d)
        return;
    QWidget window;
    auto* zoom = new TJvZoom(&window);
    zoom->resize(49, 44);
    auto* swatch = new QWidget(&window);
    constexpr core::TColor kProbeColor = core::RGB(0x22, 0x52, 0xC1);
    core::TColor shown = 0, taken = 0;
    Eyedropper eyedropper(zoom, {.setSwatch =
                                     [&](core::TColor c) {
                                         shown = c;
                                         swatch->update();
                                     },
                                 .setColor = [&](core::TColor c) { taken = c; },
                                 .capture = [](bool) {}});
    eyedropper.press(Qt::LeftButton);
    int i = 0;
    for (auto _ : state) {
        eyedropper.move(QPointF(WalkX(i), WalkY(i)));
        ++i;
    }
    eyedropper.release();
    // The swatch shows a frame only in runs longer than the magnifier's delay.
    const bool framed = shown != 0;
    if ((framed && shown != kProbeColor) || taken != kProbeColor)
        state.SkipWithError("read a wrong colour");
}
BENCHMARK(BM_PickerMove)->Unit(benchmark::kMicrosecond);

// The read that ends a pick: the pixel under the pointer, one round trip on the eyedropper's
// own connection.
void BM_PickEnd(benchmark::State& state) {
    Desktop* d = DesktopOrSkip(state);
    if (!d)
        return;
    int i = 0;
    for (auto _ : state) {
        const std::optional<core::TColor> color =
            platform::DesktopScreen().PixelAt(QPoint(WalkX(i), WalkY(i)));
        if (i % 997 == 0 && color != core::RGB(0x22, 0x52, 0xC1))
            state.SkipWithError("read a wrong colour");
        ++i;
    }
}
BENCHMARK(BM_PickEnd)->Unit(benchmark::kMicrosecond);

// One refresh of the magnifier: pointer position, 24 x 22 read, stretch, crosshair, paint.
void BM_MagnifierFrame(benchmark::State& state) {
    Desktop* d = DesktopOrSkip(state);
    if (!d)
        return;
    TJvZoom zoom;
    zoom.resize(49, 44);
    zoom.setActive(true);
    QImage frame(zoom.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        zoom.refresh(true);
        zoom.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    zoom.setActive(false);
    if (frame.pixel(2, 2) != (0xFF000000 | kProbe))
        state.SkipWithError("magnified a wrong colour");
}
BENCHMARK(BM_MagnifierFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
