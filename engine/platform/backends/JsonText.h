#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::json {

// A JSON string literal, quotes included. UTF-8 passes through unchanged; quotes,
// backslashes and control characters are escaped, and bytes that are not valid UTF-8 become
// U+FFFD so the line stays readable JSON.
std::string Quote(std::string_view text);

// Builds one flat JSON object, fields in the order they are added.
class ObjectWriter {
public:
    ObjectWriter& String(std::string_view name, std::string_view value);
    ObjectWriter& Integer(std::string_view name, std::int64_t value);
    ObjectWriter& Number(std::string_view name, double value);
    ObjectWriter& Bool(std::string_view name, bool value);
    ObjectWriter& Null(std::string_view name);
    // A value that is already JSON text (a nested object).
    ObjectWriter& Raw(std::string_view name, std::string_view json);
    std::string Text() const { return text + "}"; }

private:
    void Name(std::string_view name);
    std::string text = "{";
};

// Reads a flat JSON object of strings, numbers, booleans and nulls: strings come back
// unescaped, other values as their JSON text. Nested objects or arrays, or anything that is
// not JSON, give nullopt.
std::optional<std::map<std::string, std::string>> ParseFlatObject(std::string_view text);

}  // namespace engine::json
