#pragma once
// One log for the whole program: debug, warning and error lines to stderr and to any number of
// sinks (tests add a capture sink). Never pass a secret to it.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view line);
  template <class... A> static void Debug(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A> static void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }
  /// Adds a sink; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// Lines below this level are not printed to stderr (sinks see every line). Default: Debug,
  /// or Warning when CUBRESCUE_QUIET is set in the environment.
  static void SetStderrLevel(LogLevel level);
  /// Off: no line goes to stderr at all (the test programs keep a test's lines and print them
  /// only when it fails).
  static void SetStderrEnabled(bool enabled);
};

/// Collects log lines while alive; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  struct Line { LogLevel level; std::string text; };
  const std::vector<Line>& lines() const { return lines_; }
  /// True if any line contains the text.
  bool Contains(std::string_view text) const;
  void Clear() { lines_.clear(); }
 private:
  int id_;
  std::vector<Line> lines_;
};

}  // namespace eng
