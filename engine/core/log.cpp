/*
 * Routes each message to one process-wide sink, or to stderr with its level in front while that
 * sink is empty.
 */
#include "engine/core/log.h"

#include <iostream>

namespace engine {
namespace {

LogSink& CurrentSink() {
  static LogSink sink;
  return sink;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "log";
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
  if (CurrentSink()) {
    CurrentSink()(level, message);
    return;
  }
  std::cerr << LevelName(level) << ": " << message << '\n';
}

LogSink SetLogSink(LogSink sink) {
  LogSink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

// The sink holds this object's address, and the destructor puts back the sink found here, so
// nested captures must end in reverse order.
LogCapture::LogCapture() {
  _previous = SetLogSink([this](LogLevel, std::string_view message) {
    _text.append(message);
    _text.push_back('\n');
  });
}

LogCapture::~LogCapture() {
  SetLogSink(std::move(_previous));
}

}  // namespace engine
