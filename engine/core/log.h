// The engine's one log: messages go to stderr unless a test or tool installs its own sink.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) {
  Log(LogLevel::Info, message);
}
inline void LogWarning(std::string_view message) {
  Log(LogLevel::Warning, message);
}
inline void LogError(std::string_view message) {
  Log(LogLevel::Error, message);
}

// Replaces the sink and returns the previous one; an empty sink restores stderr.
LogSink SetLogSink(LogSink sink);

// Collects messages while it lives (for tests and for tools that report them later).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::string& Text() const { return _text; }
  bool Contains(std::string_view part) const { return _text.find(part) != std::string::npos; }

 private:
  std::string _text;
  LogSink _previous;
};

}  // namespace engine
