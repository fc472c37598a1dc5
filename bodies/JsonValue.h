#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bodies {

// A JSON value, as much of JSON as a body file needs: objects keep their keys in the
// order written (a repeated key is refused when read), numbers are doubles.
struct JsonValue {
    struct Null {};
    using Array = std::vector<JsonValue>;
    // Keys and their values side by side (a vector of pairs would need the value type
    // complete where it is not yet).
    struct Object {
        std::vector<std::string> keys;
        std::vector<JsonValue> values;
    };
    std::variant<Null, bool, double, std::string, Array, Object> value;

    bool IsNumber() const { return std::holds_alternative<double>(value); }
    bool IsString() const { return std::holds_alternative<std::string>(value); }
    bool IsArray() const { return std::holds_alternative<Array>(value); }
    bool IsObject() const { return std::holds_alternative<Object>(value); }
    double Number() const { return std::get<double>(value); }
    const std::string& String() const { return std::get<std::string>(value); }
    const Array& Elements() const { return std::get<Array>(value); }
    const Object& Members() const { return std::get<Object>(value); }
    // The member called `key`, or nullptr (and for anything but an object).
    const JsonValue* Find(std::string_view key) const;
};

struct JsonResult {
    JsonValue value;
    std::string error; // empty when read: otherwise "line N: what is wrong"
};

// The whole of `text` as one JSON value (white space around it allowed).
JsonResult ParseJson(std::string_view text);

} // namespace bodies
