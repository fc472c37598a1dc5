#include "bodies/JsonValue.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace bodies {

namespace {

// Nested arrays and objects deeper than this are refused: no body file needs them, and
// the reader is recursive.
constexpr int kDeepest = 64;

class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    JsonResult Read()
    {
        JsonResult result;
        std::optional<JsonValue> value = Value(0);
        if (value) {
            SkipSpace();
            if (m_at != m_text.size())
                Fail("text after the value");
        }
        if (!m_error.empty()) {
            result.error = "line " + std::to_string(Line()) + ": " + m_error;
            return result;
        }
        result.value = std::move(*value);
        return result;
    }

private:
    std::optional<JsonValue> Fail(const char* why)
    {
        if (m_error.empty())
            m_error = why;
        return std::nullopt;
    }

    int Line() const
    {
        int line = 1;
        for (std::size_t i = 0; i < m_at && i < m_text.size(); ++i)
            line += m_text[i] == '\n' ? 1 : 0;
        return line;
    }

    void SkipSpace()
    {
        while (m_at < m_text.size() &&
               (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }

    bool Take(std::string_view word)
    {
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    std::optional<JsonValue> Value(int depth)
    {
        if (depth > kDeepest)
            return Fail("nested too deeply");
        SkipSpace();
        if (m_at >= m_text.size())
            return Fail("the text ends where a value should be");
        const char c = m_text[m_at];
        if (c == '{')
            return ObjectValue(depth);
        if (c == '[')
            return ArrayValue(depth);
        if (c == '"') {
            std::optional<std::string> text = StringText();
            if (!text)
                return std::nullopt;
            return JsonValue{std::move(*text)};
        }
        if (Take("true"))
            return JsonValue{true};
        if (Take("false"))
            return JsonValue{false};
        if (Take("null"))
            return JsonValue{JsonValue::Null{}};
        return NumberValue();
    }

    std::optional<JsonValue> NumberValue()
    {
        // JSON's number grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
        const std::size_t start = m_at;
        const auto digits = [this] {
            const std::size_t from = m_at;
            while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
                ++m_at;
            return m_at > from;
        };
        if (m_at < m_text.size() && m_text[m_at] == '-')
            ++m_at;
        if (m_at < m_text.size() && m_text[m_at] == '0')
            ++m_at;
        else if (!digits())
            return Fail("not a JSON value");
        if (m_at < m_text.size() && m_text[m_at] == '.') {
            ++m_at;
            if (!digits())
                return Fail("a number with no digits after its point");
        }
        if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            ++m_at;
            if (m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-'))
                ++m_at;
            if (!digits())
                return Fail("a number with no digits in its exponent");
        }
        double number = 0.0;
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_at;
        const auto [end, error] = std::from_chars(first, last, number);
        if (error != std::errc{} || end != last)
            return Fail("a number out of range");
        return JsonValue{number};
    }

    std::optional<std::string> StringText()
    {
        ++m_at; // the opening quote
        std::string text;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (c == '"')
                return text;
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail("a control character in a string");
                return std::nullopt;
            }
            if (c != '\\') {
                text += c;
                continue;
            }
            if (m_at >= m_text.size())
                break;
            const char e = m_text[m_at++];
            switch (e) {
            case '"': text += '"'; break;
            case '\\': text += '\\'; break;
            case '/': text += '/'; break;
            case 'b': text += '\b'; break;
            case 'f': text += '\f'; break;
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            case 't': text += '\t'; break;
            case 'u':
                if (!Escaped(text))
                    return std::nullopt;
                break;
            default: Fail("an unknown escape in a string"); return std::nullopt;
            }
        }
        Fail("a string with no closing quote");
        return std::nullopt;
    }

    // \uXXXX as UTF-8; a surrogate pair is one character, a lone surrogate refused.
    bool Escaped(std::string& text)
    {
        std::optional<unsigned> code = Hex4();
        if (!code)
            return false;
        if (*code >= 0xD800 && *code < 0xDC00) {
            // No second half reads as 0, which is no low surrogate either (and keeps GCC's
            // -Os from seeing an unset optional where there is none).
            const unsigned low = (Take("\\u") ? Hex4() : std::nullopt).value_or(0);
            if (low < 0xDC00 || low >= 0xE000) {
                Fail("a lone surrogate in a string");
                return false;
            }
            *code = 0x10000 + ((*code - 0xD800) << 10) + (low - 0xDC00);
        } else if (*code >= 0xDC00 && *code < 0xE000) {
            Fail("a lone surrogate in a string");
            return false;
        }
        const auto put = [&text](unsigned byte) { text += static_cast<char>(static_cast<unsigned char>(byte)); };
        if (*code < 0x80) {
            put(*code);
        } else if (*code < 0x800) {
            put(0xC0 | (*code >> 6));
            put(0x80 | (*code & 0x3F));
        } else if (*code < 0x10000) {
            put(0xE0 | (*code >> 12));
            put(0x80 | ((*code >> 6) & 0x3F));
            put(0x80 | (*code & 0x3F));
        } else {
            put(0xF0 | (*code >> 18));
            put(0x80 | ((*code >> 12) & 0x3F));
            put(0x80 | ((*code >> 6) & 0x3F));
            put(0x80 | (*code & 0x3F));
        }
        return true;
    }

    std::optional<unsigned> Hex4()
    {
        if (m_at + 4 > m_text.size()) {
            Fail("a \\u escape cut short");
            return std::nullopt;
        }
        unsigned code = 0;
        const auto [end, error] = std::from_chars(m_text.data() + m_at, m_text.data() + m_at + 4, code, 16);
        if (error != std::errc{} || end != m_text.data() + m_at + 4) {
            Fail("a \\u escape that is not four hexadecimal digits");
            return std::nullopt;
        }
        m_at += 4;
        return code;
    }

    std::optional<JsonValue> ArrayValue(int depth)
    {
        ++m_at;
        JsonValue::Array elements;
        SkipSpace();
        if (Take("]"))
            return JsonValue{std::move(elements)};
        for (;;) {
            std::optional<JsonValue> element = Value(depth + 1);
            if (!element)
                return std::nullopt;
            elements.push_back(std::move(*element));
            SkipSpace();
            if (Take("]"))
                return JsonValue{std::move(elements)};
            if (!Take(","))
                return Fail("an array without a comma or a closing bracket");
        }
    }

    std::optional<JsonValue> ObjectValue(int depth)
    {
        ++m_at;
        JsonValue::Object members;
        SkipSpace();
        if (Take("}"))
            return JsonValue{std::move(members)};
        for (;;) {
            SkipSpace();
            if (m_at >= m_text.size() || m_text[m_at] != '"')
                return Fail("an object's key that is not a string");
            std::optional<std::string> key = StringText();
            if (!key)
                return std::nullopt;
            for (const std::string& known : members.keys)
                if (known == *key)
                    return Fail("a key given twice in one object");
            SkipSpace();
            if (!Take(":"))
                return Fail("a key without a colon");
            std::optional<JsonValue> value = Value(depth + 1);
            if (!value)
                return std::nullopt;
            members.keys.push_back(std::move(*key));
            members.values.push_back(std::move(*value));
            SkipSpace();
            if (Take("}"))
                return JsonValue{std::move(members)};
            if (!Take(","))
                return Fail("an object without a comma or a closing brace");
        }
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::string m_error;
};

} // namespace

const JsonValue* JsonValue::Find(std::string_view key) const
{
    if (!IsObject())
        return nullptr;
    const Object& members = Members();
    for (std::size_t i = 0; i < members.keys.size(); ++i)
        if (members.keys[i] == key)
            return &members.values[i];
    return nullptr;
}

JsonResult ParseJson(std::string_view text)
{
    return Reader(text).Read();
}

} // namespace bodies
