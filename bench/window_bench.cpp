// The main window: a colour that changes all three channels (three update cascades),
// and the repaint of the window that follows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <memory>

#include "ui/Appearance.h"
#include "ui/Farbe1.h"

namespace {

// One application and one window for the whole run, on the offscreen platform.
TForm1& Window() {
    static int argc = 1;
    static char name[] = "window_bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        auto a = std::make_unique<QApplication>(argc, argv);
        SetUpAppearance(*a);
        return a;
    }();
    static TForm1 form;
    static bool shown = [] {
        form.show();
        QApplication::processEvents();
        return true;
    }();
    (void)shown;
    return form;
}

// Two colours that differ in every channel, so each change runs three cascades.
constexpr core::TColor kColors[2] = {core::RGB(0x12, 0x34, 0x56), core::RGB(0xED, 0xCB, 0xA9)};

void BM_ThreeChannelChange(benchmark::State& state) {
    TForm1& form = Window();
    int i = 0;
    for (auto _ : state) {
        form.setColorFromOutside(kColors[i ^= 1]);
    }
    QApplication::processEvents();
}
BENCHMARK(BM_ThreeChannelChange);

void BM_ThreeChannelChangeAndRepaint(benchmark::State& state) {
    TForm1& form = Window();
    QImage image(form.size() * form.devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(form.devicePixelRatio());
    int i = 0;
    for (auto _ : state) {
        form.setColorFromOutside(kColors[i ^= 1]);
        form.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ThreeChannelChangeAndRepaint);

}  // namespace
