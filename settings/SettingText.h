#pragma once

#include "bodies/BodyOutline.h"
#include "settings/SpelledValue.h"
#include "settings/ValueList.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>

// How a setting's text, as a command line gives it, is read: a list, one positive number,
// a shape's name, an angle; each refusal one line that names the option. The tool prints
// it as a usage error.
namespace sweep {

class SettingTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a command line gave the options of a sweep's settings: each option's text (as
// typed, or its default when not typed) and whether it was typed. The tool's command line
// (tools/sweep/OptionTable.h) gives it; settings/ reads it without knowing CLI11.
class OptionTexts {
public:
    virtual ~OptionTexts() = default;
    virtual const std::string& Text(std::string_view option) const = 0;
    virtual bool Given(std::string_view option) const = 0;
    // The option's text if it was typed, else none.
    const std::string* IfGiven(std::string_view option) const { return Given(option) ? &Text(option) : nullptr; }
};

// The text without its blanks, as the command line of a header spells it.
std::string WithoutBlanks(const std::string& text);

// A list (lists whose every value must be whole when `integers`), spelled without blanks.
ValueList ReadList(const std::string& option, const std::string& text, bool integers);

// A positive number of metres, millimetres or the like, as one decimal.
double ReadPositive(const std::string& option, const std::string& text, const char* unit);

// box, ellipse or figure (--body-shape in either mode's side view).
experiment::BodyShapeKind ReadBodyShape(const std::string& shape);

// One angle in degrees (--lean).
double ReadLean(const std::string& lean);

// --body-shape's side view and --lean when given, as both modes read them; left as they
// are when not given.
void ReadGivenShape(const OptionTexts& texts, SpelledValue<experiment::BodyShapeKind>& shape);
void ReadGivenLean(const OptionTexts& texts, SpelledValue<double>& lean);

// A whole number in [least, most] (--repeats, --seed, --step-ms; the tool's own counts).
template <class Integer>
Integer ReadWholeNumber(const std::string& option, const std::string& text, Integer least, Integer most)
{
    const auto outside = [&] {
        return SettingTextError(option + ": must be " + std::to_string(least) + " to " + std::to_string(most) + ", not " +
                          text);
    };
    // An exponent (1e3, as lists take) names a whole number too; the list reader knows it.
    if (text.find_first_of("eE") != std::string::npos && text.find_first_not_of("0123456789eE+.") == std::string::npos) {
        ValueList list;
        try {
            list = ParseIntegerList(text);
        } catch (const ValueListError&) {
            throw SettingTextError(option + ": \"" + text + "\" is not a whole number");
        }
        if (list.values.size() != 1 || !(list.values.front() >= static_cast<double>(least)) ||
            !(list.values.front() <= static_cast<double>(most)))
            throw outside();
        return static_cast<Integer>(list.values.front());
    }
    Integer value{};
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    if (text.starts_with('-') && least >= 0 && text.size() > 1 &&
        text.find_first_not_of("0123456789", 1) == std::string::npos)
        throw outside();
    if (text.empty() || result.ptr != end) {
        if (result.ec == std::errc::result_out_of_range)
            throw SettingTextError(option + ": " + text + " is out of range");
        throw SettingTextError(option + ": \"" + text + "\" is not a whole number");
    }
    if (result.ec == std::errc::result_out_of_range || value < least || value > most)
        throw outside();
    return value;
}

} // namespace sweep
