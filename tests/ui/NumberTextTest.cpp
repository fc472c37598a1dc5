// The data exchange's number reader and writer: what "%lf", "%d" and "%.*g" do in the C
// locale, whatever locale the process runs in.
#include "platform/ui/NumberText.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTest>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

using platform::ui::ReadDouble;
using platform::ui::ReadInt;
using platform::ui::WriteDouble;
using platform::ui::WriteInt;

namespace {

std::u16string Utf16(const QString& text)
{
    return text.toStdU16String();
}

// Switches the C library's locale for one test and back.
class CLocaleScope {
public:
    explicit CLocaleScope(const char* name)
    {
        if (const char* current = std::setlocale(LC_ALL, nullptr))
            m_previous = current;
        m_active = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~CLocaleScope() { std::setlocale(LC_ALL, m_previous.c_str()); }
    bool Active() const { return m_active; }

private:
    std::string m_previous = "C";
    bool m_active = false;
};

} // namespace

class NumberTextTest : public QObject {
    Q_OBJECT

private slots:
    void readsDoublesLikePercentLf_data();
    void readsDoublesLikePercentLf();
    void rejectsWhatIsNotAFiniteNumber_data();
    void rejectsWhatIsNotAFiniteNumber();
    void readsOnlyTheFirst399Characters();
    void readsIntsLikePercentD_data();
    void readsIntsLikePercentD();
    void writesLikePercentG_data();
    void writesLikePercentG();
    void ignoresTheProcessLocale_data();
    void ignoresTheProcessLocale();
};

void NumberTextTest::readsDoublesLikePercentLf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << "1.1" << 1.1;
    QTest::newRow("trailing unit") << "2.5 m/s" << 2.5;
    QTest::newRow("trailing letters") << "3km" << 3.0;
    QTest::newRow("leading blanks") << " \t\n 4.25" << 4.25;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("minus sign") << "-0.5" << -0.5;
    QTest::newRow("no integer part") << ".75" << 0.75;
    QTest::newRow("no fraction digits") << "6." << 6.0;
    QTest::newRow("exponent") << "1.5e2" << 150.0;
    QTest::newRow("incomplete exponent") << "2e" << 2.0;
    QTest::newRow("comma is not a separator") << "1,5" << 1.0;
    QTest::newRow("second point ends it") << "1.2.3" << 1.2;
    QTest::newRow("hexadecimal") << "0x1p4" << 16.0;
    QTest::newRow("hexadecimal fraction only") << "0x.8" << 0.5;
    QTest::newRow("hexadecimal, then blank") << "-0xA m/s" << -10.0;
    QTest::newRow("underflow reads as zero") << "1e-999" << 0.0;
    QTest::newRow("Hangul after the number") << QStringLiteral("10미터") << 10.0;
    QTest::newRow("largest finite") << "1.7976931348623157e308" << 1.7976931348623157e308;
}

void NumberTextTest::readsDoublesLikePercentLf()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const std::optional<double> value = ReadDouble(Utf16(text));
    QVERIFY(value.has_value());
    QCOMPARE(*value, expected);
}

void NumberTextTest::rejectsWhatIsNotAFiniteNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("letters") << "abc";
    QTest::newRow("unit first") << "m/s 2";
    QTest::newRow("sign only") << "-";
    QTest::newRow("point only") << ".";
    QTest::newRow("two signs") << "+-1";
    QTest::newRow("hexadecimal prefix alone") << "0x";
    QTest::newRow("hexadecimal prefix, capital") << "0X";
    QTest::newRow("signed hexadecimal prefix") << "-0x";
    QTest::newRow("hexadecimal prefix, then a unit") << "0x m/s";
    QTest::newRow("hexadecimal prefix, then no digit") << "0xg";
    QTest::newRow("hexadecimal prefix and point") << "0x.";
    QTest::newRow("hexadecimal prefix and exponent") << "0xp1";
    QTest::newRow("nan") << "nan";
    QTest::newRow("NaN with payload") << "NAN(123)";
    QTest::newRow("inf") << "inf";
    QTest::newRow("negative infinity") << "-Infinity";
    QTest::newRow("overflow") << "1e999";
    QTest::newRow("negative overflow") << "-2e400";
    QTest::newRow("full-width digits") << QStringLiteral("１２");
    QTest::newRow("ideographic space first") << QStringLiteral("\u30001");
}

void NumberTextTest::rejectsWhatIsNotAFiniteNumber()
{
    QFETCH(QString, text);
    QVERIFY(!ReadDouble(Utf16(text)).has_value());
}

void NumberTextTest::readsOnlyTheFirst399Characters()
{
    // The number straddles the limit: only the digits before it are read.
    const std::u16string text = std::u16string(397, u' ') + u"12345";
    QCOMPARE(ReadDouble(text), std::optional<double>(12.0));
    QCOMPARE(ReadInt(text), std::optional<int>(12));
    // Past the limit there is nothing but blanks.
    QVERIFY(!ReadDouble(std::u16string(399, u' ') + u"7").has_value());
}

void NumberTextTest::readsIntsLikePercentD_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain") << "4" << true << 4;
    QTest::newRow("blanks and sign") << "  -12" << true << -12;
    QTest::newRow("plus sign") << "+10" << true << 10;
    QTest::newRow("fraction ignored") << "7.9" << true << 7;
    QTest::newRow("trailing text") << "5 drops" << true << 5;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    QTest::newRow("too large") << "2147483648" << false << 0;
    QTest::newRow("letters") << "x1" << false << 0;
    QTest::newRow("two signs") << "+-3" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void NumberTextTest::readsIntsLikePercentD()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(int, expected);
    const std::optional<int> value = ReadInt(Utf16(text));
    QCOMPARE(value.has_value(), accepted);
    if (accepted)
        QCOMPARE(*value, expected);
}

void NumberTextTest::writesLikePercentG_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1.1") << 1.1 << "1.1";
    QTest::newRow("whole") << 4.0 << "4";
    QTest::newRow("rounded at 15 digits") << 0.1 + 0.2 << "0.3";
    QTest::newRow("15 digits kept") << 1.23456789012345 << "1.23456789012345";
    QTest::newRow("large uses exponent") << 1e20 << "1e+20";
    QTest::newRow("small uses exponent") << 1e-5 << "1e-05";
    QTest::newRow("negative zero") << -0.0 << "-0";
}

void NumberTextTest::writesLikePercentG()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(WriteDouble(value, 15)), expected);
}

void NumberTextTest::ignoresTheProcessLocale_data()
{
    QTest::addColumn<QByteArray>("cLocale");
    // The rows with a C locale need it installed (the test suite makes de_DE under
    // LOCPATH); the Qt row always runs.
    QTest::newRow("Qt default locale German") << QByteArray();
    QTest::newRow("C locale de_DE.UTF-8") << QByteArray("de_DE.UTF-8");
}

void NumberTextTest::ignoresTheProcessLocale()
{
    QFETCH(QByteArray, cLocale);
    const QLocale previousQtLocale;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto restore = qScopeGuard([&] { QLocale::setDefault(previousQtLocale); });

    std::optional<CLocaleScope> scope;
    if (!cLocale.isEmpty()) {
        scope.emplace(cLocale.constData());
        if (!scope->Active())
            QSKIP("this C locale is not installed here");
        // The process really reads decimal commas now: strtod would take "2,5" as 2.5.
        QCOMPARE(std::strtod("2,5", nullptr), 2.5);
    }
    QCOMPARE(ReadDouble(u"2.5 m/s"), std::optional<double>(2.5));
    QCOMPARE(ReadDouble(u"2,5"), std::optional<double>(2.0));
    QCOMPARE(QString::fromStdString(WriteDouble(1.1, 15)), QStringLiteral("1.1"));
    QCOMPARE(QString::fromStdString(WriteDouble(1234567.5, 15)), QStringLiteral("1234567.5"));
    QCOMPARE(QString::fromStdString(WriteInt(-1234567)), QStringLiteral("-1234567"));
}

QTEST_APPLESS_MAIN(NumberTextTest)
#include "NumberTextTest.moc"
