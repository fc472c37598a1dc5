#include "settings/SettingText.h"

namespace sweep {

std::string WithoutBlanks(const std::string& text)
{
    std::string kept;
    for (const char c : text) {
        if (c != ' ' && c != '\t')
            kept += c;
    }
    return kept;
}

ValueList ReadList(const std::string& option, const std::string& text, bool integers)
{
    try {
        ValueList list = integers ? ParseIntegerList(text) : ParseValueList(text);
        list.text = WithoutBlanks(list.text);
        return list;
    } catch (const ValueListError& error) {
        throw SettingTextError(option + ": " + error.what());
    }
}

double ReadPositive(const std::string& option, const std::string& text, const char* unit)
{
    const ValueList list = ReadList(option, text, false);
    if (list.values.size() != 1 || !(list.values.front() > 0.0))
        throw SettingTextError(option + ": must be one number above 0 " + unit + ", not " + text);
    return list.values.front();
}

experiment::BodyShapeKind ReadBodyShape(const std::string& shape)
{
    if (const std::optional<experiment::BodyShapeKind> kind = experiment::ShapeNamed(shape))
        return *kind;
    throw SettingTextError("--body-shape: give " + experiment::ShapeNameList() + ", not " + shape);
}

double ReadLean(const std::string& lean)
{
    const ValueList list = ReadList("--lean", lean, false);
    if (list.values.size() != 1)
        throw SettingTextError("--lean: give one angle in degrees, not " + lean);
    return list.values.front();
}

void ReadGivenShape(const OptionTexts& texts, SpelledValue<experiment::BodyShapeKind>& shape)
{
    if (const std::string* text = texts.IfGiven("--body-shape"))
        shape = GivenAs(ReadBodyShape(*text), *text);
}

void ReadGivenLean(const OptionTexts& texts, SpelledValue<double>& lean)
{
    if (const std::string* text = texts.IfGiven("--lean"))
        lean = GivenAs(ReadLean(*text), WithoutBlanks(*text));
}

} // namespace sweep
