#include "DialogUnits.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStringList>

#include <cstdint>

namespace platform::ui {

int MulDiv(int number, int numerator, int denominator) noexcept
{
    if (denominator == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const std::int64_t half = (denominator < 0 ? -denominator : denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t magnitude = (product < 0 ? -product : product) + half;
    const std::int64_t quotient = magnitude / (denominator < 0 ? -denominator : denominator);
    return static_cast<int>(negative ? -quotient : quotient);
}

int DialogUnitsToPixelsX(int x, DialogBaseUnits base) noexcept
{
    return MulDiv(x, base.x, 4);
}

int DialogUnitsToPixelsY(int y, DialogBaseUnits base) noexcept
{
    return MulDiv(y, base.y, 8);
}

DialogBaseUnits BaseUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(width / 26 + 1) / 2, metrics.height()};
}

QFont DialogFont(std::string_view faceName, int pointSize)
{
    QFont font = QApplication::font();
    const QString face = QString::fromUtf8(faceName.data(), static_cast<qsizetype>(faceName.size()));
    QStringList families;
    if (face.isEmpty() || face == u"MS Shell Dlg" || face == u"MS Shell Dlg 2")
        families << font.family();
    else
        families << face;
    families << QStringLiteral("NanumGothic");
    font.setFamilies(families);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}

} // namespace platform::ui
