#include "plot/ChartFile.h"

#include <QBuffer>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace plot {

namespace {

// The generator names only a font's first family; a reader without that face would fall
// back on its default, perhaps a serif without Hangul. Every family of the font, then the
// generic sans-serif, keep the text close to the picture's.
QByteArray WithFallbackFamilies(QByteArray svg, const QFont& font)
{
    QStringList families;
    for (const QString& family : font.families())
        families << QStringLiteral("'%1'").arg(family);
    if (families.isEmpty())
        families << QStringLiteral("'%1'").arg(font.family());
    families << QStringLiteral("sans-serif");
    const QByteArray named = "font-family=\"" + font.family().toUtf8() + "\"";
    const QByteArray list = "font-family=\"" + families.join(QStringLiteral(", ")).toUtf8() + "\"";
    return svg.replace(named, list);
}

} // namespace

std::optional<ImageFormat> ImageFormatFor(const QString& fileName)
{
    if (fileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return ImageFormat::Png;
    if (fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return ImageFormat::Svg;
    return std::nullopt;
}

QImage RenderChartImage(const Chart& chart, QSize size, const ChartStyle& style)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(style.background);
    QPainter painter(&image);
    PaintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), chart, style);
    return image;
}

QByteArray RenderChart(const Chart& chart, ImageFormat format, QSize size, const ChartStyle& style)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == ImageFormat::Png) {
        RenderChartImage(chart, size, style).save(&buffer, "PNG");
        return bytes;
    }
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    // Pixel-sized fonts and lengths come out the same at 96 dots per inch as on screen.
    generator.setResolution(96);
    generator.setTitle(chart.title);
    generator.setDescription(chart.subtitle);
    {
        QPainter painter(&generator);
        PaintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), chart, style);
    }
    return WithFallbackFamilies(bytes, style.font);
}

bool SaveChart(const Chart& chart, const QString& fileName, QSize size, const ChartStyle& style, QString* error)
{
    const std::optional<ImageFormat> format = ImageFormatFor(fileName);
    if (!format) {
        if (error)
            *error = QStringLiteral("unknown picture format (use .png or .svg)");
        return false;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = RenderChart(chart, *format, size, style);
    if (bytes.isEmpty() || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = bytes.isEmpty() ? QStringLiteral("the picture could not be drawn") : file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace plot
