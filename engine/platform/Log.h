#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine log. Every line is kept so tests (and a debug overlay) can read what was said;
// echoing to stderr is for humans running the programs.
class Log {
public:
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    const std::vector<LogLine>& Lines() const { return lines; }
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { lines.clear(); }

    void SetEcho(bool echoToStderr) { echo = echoToStderr; }
    // Bounds the kept history so a long headless run does not grow without limit.
    void SetCapacity(std::size_t maxLines) { capacity = maxLines; }

private:
    std::vector<LogLine> lines;
    std::size_t capacity = 10000;
    bool echo = false;
};

}  // namespace engine
