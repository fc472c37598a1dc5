// The person-speed box's number reader and writer on any text: a finite value or a
// rejection, never undefined behaviour; and what the box writes back is read again as a
// value the box would write the same way (one trip through 15 digits settles it).
#include "ByteReader.h"
#include "platform/ui/NumberText.h"

#include <cmath>
#include <string>

namespace {

std::u16string Widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Half the time the bytes are taken as UTF-16 units, half the time as ASCII-ish text,
    // where numbers are likelier.
    std::u16string text;
    ByteReader in(data, size);
    const bool wide = in.Take<std::uint8_t>() & 1;
    while (!in.Empty())
        text.push_back(wide ? in.Take<char16_t>() : static_cast<char16_t>(in.Take<std::uint8_t>()));

    const std::optional<double> value = platform::ui::ReadDouble(text);
    if (value) {
        FUZZ_CHECK(std::isfinite(*value));
        const std::string written = platform::ui::WriteDouble(*value, 15);
        const std::optional<double> again = platform::ui::ReadDouble(Widen(written));
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(platform::ui::WriteDouble(*again, 15) == written);
        FUZZ_CHECK(platform::ui::ReadDouble(Widen(platform::ui::WriteDouble(*again, 15))) == again);
        // Seventeen digits carry any double exactly.
        FUZZ_CHECK(platform::ui::ReadDouble(Widen(platform::ui::WriteDouble(*value, 17))) == value);
    }

    if (const std::optional<int> integer = platform::ui::ReadInt(text))
        FUZZ_CHECK(platform::ui::ReadInt(Widen(platform::ui::WriteInt(*integer))) == integer);
    return 0;
}
