#pragma once

#include "plot/Chart.h"
#include "plot/ChartPainter.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace plot {

enum class ImageFormat { Png, Svg };

// The format a file name asks for by its extension (".png" or ".svg", in any case), or
// none for any other name.
std::optional<ImageFormat> ImageFormatFor(const QString& fileName);

// The chart painted on a white picture of `size` pixels.
QImage RenderChartImage(const Chart& chart, QSize size, const ChartStyle& style);

// The chart as the bytes of a file in `format`: a PNG of `size` pixels, or an SVG whose
// drawing is `size` pixels large (its texts stay text, in the chart's font family).
QByteArray RenderChart(const Chart& chart, ImageFormat format, QSize size, const ChartStyle& style);

// Writes the chart to `fileName` in the format its extension names, through a temporary
// file that replaces the target only once complete, so that a failure leaves whatever
// was there before. False, with the reason in `error`, when it could not.
bool SaveChart(const Chart& chart, const QString& fileName, QSize size, const ChartStyle& style,
               QString* error = nullptr);

} // namespace plot
