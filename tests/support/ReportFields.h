#pragma once

#include <map>
#include <sstream>
#include <string>

namespace testing_support {

// What a child process reports, one "key=value" a line; a key may come more than once.
inline std::multimap<std::string, std::string> ReportFields(const std::string& report) {
    std::multimap<std::string, std::string> fields;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            fields.emplace(line.substr(0, equals), line.substr(equals + 1));
    }
    return fields;
}

// The first value of a key, or "(missing)".
inline std::string OneField(const std::multimap<std::string, std::string>& fields,
                            const std::string& key) {
    const auto found = fields.find(key);
    return found == fields.end() ? "(missing)" : found->second;
}

}  // namespace testing_support
