/*
 * Writes flat JSON objects as text and reads them back into a map of strings. On the way out, each
 * field goes through Name, which places the comma and the quoted key, and then its value is added;
 * Text supplies the closing brace. On the way in, ParseFlatObject gives the text to a Reader,
 * which walks it once from left to right with a single shared position. A failure at any depth
 * comes back as nullopt and ends the whole parse, so no partly filled map is returned.
 */
#include "engine/platform/backends/JsonText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine::json {

namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length;
    std::uint32_t codePoint;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only begin an overlong form of a value below
    // 0x80. That is why the overlong check further down needs to look at lengths 3 and 4 only.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop: a sequence cut off by the end of the text would otherwise be read
    // past it.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits. For E2 82 AC the lead gives 2, then 0x82, then
        // 0x20AC.
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000)) return 0;
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
    if (codePoint > 0x10FFFF) return 0;
    return length;
}

// Expects a code point up to 0x10FFFF that is not a surrogate, which String makes sure of before
// calling. For example 0xE9 takes the two-byte branch and becomes C3 A9.
void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// A parser for one use: pos only moves forward and is not put back after a failure, so Object is
// called once per Reader. Take and TakeWord leave pos alone when they do not match, which lets
// callers try alternatives. The text is only viewed, so it has to outlive the Reader.
class Reader {
public:
    explicit Reader(std::string_view text) : text(text) {}

    std::optional<std::map<std::string, std::string>> Object() {
        std::map<std::string, std::string> fields;
        SkipBlanks();
        if (!Take('{')) return std::nullopt;
        SkipBlanks();
        // The empty object is settled here, because the loop insists on a name. That also refuses
        // a trailing comma: after the comma in {"a":1,} a string must follow.
        if (Take('}')) return End(std::move(fields));
        for (;;) {
            SkipBlanks();
            auto name = String();
            if (!name) return std::nullopt;
            SkipBlanks();
            if (!Take(':')) return std::nullopt;
            SkipBlanks();
            auto value = Value();
            if (!value) return std::nullopt;
            // When a name occurs twice, the later value replaces the earlier one.
            fields[*name] = std::move(*value);
            SkipBlanks();
            if (Take('}')) return End(std::move(fields));
            if (!Take(',')) return std::nullopt;
        }
    }

private:
    // Only blanks may follow the closing brace, so two objects in one text are refused rather than
    // the second being dropped.
    std::optional<std::map<std::string, std::string>> End(
        std::map<std::string, std::string> fields) {
        SkipBlanks();
        if (pos != text.size()) return std::nullopt;
        return fields;
    }

    void SkipBlanks() {
        while (pos < text.size() &&
               (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r'))
            ++pos;
    }
    bool Take(char c) {
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    bool TakeWord(std::string_view word) {
        // substr shortens itself near the end of the text, so a word cut off there simply fails to
        // match.
        if (text.substr(pos, word.size()) != word) return false;
        pos += word.size();
        return true;
    }

    std::optional<std::string> Value() {
        if (pos >= text.size()) return std::nullopt;
        if (text[pos] == '"') return String();
        // Only the start is compared. In "truex" the word is taken here, and Object then fails
        // because neither a comma nor a brace follows. The result does not tell a bare null from
        // the string "null".
        for (std::string_view word : {"true", "false", "null"})
            if (TakeWord(word)) return std::string(word);
        // An opening brace or bracket ends up here too and fails for want of a digit, which is how
        // nested values are refused.
        return NumberText();
    }

    // Returns the number exactly as written, so "-12.50e3" keeps its zero and a long integer loses
    // no digits. The digit count starts again for each part, since the fraction and the exponent
    // both need at least one digit.
    std::optional<std::string> NumberText() {
        const std::size_t start = pos;
        Take('-');
        std::size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos, ++digits;
        if (digits == 0) return std::nullopt;
        if (Take('.')) {
            digits = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos, ++digits;
            if (digits == 0) return std::nullopt;
        }
        if (Take('e') || Take('E')) {
            // At most one sign is taken: the minus is tried only when there was no plus.
            if (!Take('+')) Take('-');
            digits = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos, ++digits;
            if (digits == 0) return std::nullopt;
        }
        return std::string(text.substr(start, pos - start));
    }

    std::optional<std::uint32_t> Hex4() {
        if (pos + 4 > text.size()) return std::nullopt;
        std::uint32_t value = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[pos++];
            value <<= 4;
            if (c >= '0' && c <= '9') {
                value |= c - '0';
            } else if (c >= 'a' && c <= 'f') {
                value |= c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                value |= c - 'A' + 10;
            } else {
                return std::nullopt;
            }
        }
        return value;
    }

    std::optional<std::string> String() {
        if (!Take('"')) return std::nullopt;
        std::string out;
        while (pos < text.size()) {
            const char c = text[pos++];
            if (c == '"') return out;
            // A control character inside a string has to be escaped in JSON; a raw line break
            // therefore ends the parse.
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos >= text.size()) return std::nullopt;
            switch (text[pos++]) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    auto unit = Hex4();
                    if (!unit) return std::nullopt;
                    std::uint32_t codePoint = *unit;
                    if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
                        // A high surrogate must be followed by its low half.
                        if (!TakeWord("\\u")) return std::nullopt;
                        auto low = Hex4();
                        if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
                        // Each half carries ten bits, counted from 0x10000. D83D and DE00 give
                        // 0x10000 + 0xF400 + 0x200 = 0x1F600.
                        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (*low - 0xDC00);
                    } else if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
                        return std::nullopt;
                    }
                    AppendUtf8(out, codePoint);
                    break;
                }
                default:
                    return std::nullopt;
            }
        }
        // The text ended before the closing quote.
        return std::nullopt;
    }

    std::string_view text;
    std::size_t pos = 0;
};

}  // namespace

std::string Quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    // The loop header does not advance i, since a valid sequence covers several bytes; each path
    // through the body has to move it on.
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                out += "\\ufffd";
                // Only one byte is skipped, so valid text right after a bad byte survives. A
                // three-byte sequence missing its last byte gives two replacement characters.
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
    return out;
}

void ObjectWriter::Name(std::string_view name) {
    // The text starts as a lone "{", so a length above 1 means a field is already there and a
    // comma is due.
    if (text.size() > 1) text += ',';
    text += Quote(name);
    text += ':';
}

ObjectWriter& ObjectWriter::String(std::string_view name, std::string_view value) {
    Name(name);
    text += Quote(value);
    return *this;
}

ObjectWriter& ObjectWriter::Integer(std::string_view name, std::int64_t value) {
    Name(name);
    text += std::to_string(value);
    return *this;
}

ObjectWriter& ObjectWriter::Number(std::string_view name, double value) {
    Name(name);
    // JSON has no infinities or NaN.
    if (!std::isfinite(value)) {
        text += "null";
        return *this;
    }
    // The shortest text that reads back as the same double.
    char buffer[32];
    // Seventeen significant digits are enough for any double, so the loop ends with an exact text
    // at the latest there. 0.1 stops at precision 1, while the sum 0.1 + 0.2 needs all 17
    // (0.30000000000000004).
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    text += buffer;
    return *this;
}

ObjectWriter& ObjectWriter::Bool(std::string_view name, bool value) {
    Name(name);
    text += value ? "true" : "false";
    return *this;
}

ObjectWriter& ObjectWriter::Null(std::string_view name) {
    Name(name);
    text += "null";
    return *this;
}

ObjectWriter& ObjectWriter::Raw(std::string_view name, std::string_view json) {
    Name(name);
    // Added unchecked: the caller answers for it being valid JSON. An object holding a nested
    // value written this way cannot be read back by ParseFlatObject.
    text += json;
    return *this;
}

std::optional<std::map<std::string, std::string>> ParseFlatObject(std::string_view text) {
    return Reader(text).Object();
}

}  // namespace engine::json
