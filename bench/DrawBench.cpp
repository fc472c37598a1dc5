#include "BenchRegistry.h"
#include "BenchViews.h"

#include "platform/gdi/PainterDC.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// One repaint of the view: a painter on the surface, the frame drawn through the
// painter-backed device context, the painter ended. The surface is an offscreen image in
// the format of an X11 window's backing store (32-bit RGB), so no display is needed.
void DrawFrame(benchmark::State& state, const BenchView* view, int rainAmount)
{
    Showerwalk& sim = SteadyRain(*view, rainAmount);
    QImage surface(view->width, view->height, QImage::Format_RGB32);
    surface.fill(Qt::white);
    for (auto _ : state) {
        QPainter painter(&surface);
        PainterDC dc(painter);
        sim.DrawFrame(&dc);
    }
    benchmark::DoNotOptimize(surface.constBits());
    state.SetBytesProcessed(state.iterations() * GridBytes(*view));
}

} // namespace

void RegisterDrawBenchmarks(const BenchView& view)
{
    for (const int amount : kBenchRainAmounts)
        benchmark::RegisterBenchmark(BenchName("DrawFrame", view, amount).c_str(), DrawFrame, &view, amount)
            ->UseRealTime();
}
