#include "tools/sweep/ChartOutput.h"

#include "plot/ChartFile.h"
#include "plot/SweepChart.h"
#include "plot/WaterChart.h"

#include <QGuiApplication>

#include <cstdio>

namespace sweep {
namespace {

constexpr QSize kPlotSize{1200, 750};
constexpr double kPlotFontPixels = 17.0;

// Only the tool's own lines belong on standard error; Qt's notes about the environment
// (no runtime directory, the offscreen platform's limits) are not the user's business.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "showerwalk-sweep: %s\n", qPrintable(message));
}

QByteArray DrawChart(const plot::Chart& chart, const std::string& path, const char* argv0)
{
    // The tool never opens a window: the offscreen platform gives fonts without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    int argc = 1;
    char* argv[] = {const_cast<char*>(argv0), nullptr};
    const QGuiApplication application(argc, argv);
    const plot::ImageFormat format = plot::ImageFormatFor(QString::fromStdString(path)).value_or(plot::ImageFormat::Png);
    return plot::RenderChart(chart, format, kPlotSize, plot::DefaultChartStyle(kPlotFontPixels));
}

void WriteChart(OutputFile& file, const plot::Chart& chart, const char* argv0)
{
    const QByteArray bytes = DrawChart(chart, file.Path(), argv0);
    if (bytes.isEmpty())
        throw OutputError("the plot could not be drawn");
    file.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace

void WriteHitsPlot(OutputFile& file, const std::vector<experiment::PointSummary>& whole, int stepMs,
                   const std::string& note, const char* argv0)
{
    WriteChart(file, plot::MakeSweepChart(whole, stepMs, QString::fromStdString(note)), argv0);
}

void WriteWaterPlot(OutputFile& file, const std::vector<experiment::WaterSummary>& summaries,
                    const std::string& note, const char* argv0)
{
    WriteChart(file, plot::MakeWaterChart(summaries, QString::fromStdString(note)), argv0);
}

} // namespace sweep
