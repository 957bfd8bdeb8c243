/*
 * Sends each log line to stderr, subject to a level and an on/off switch, and then to every
 * registered sink. All settings and sinks sit in one shared state guarded by a mutex. LogCapture
 * is a sink tied to an object's lifetime: it registers on construction and unregisters on
 * destruction.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace eng {
namespace {
struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  // The environment is read once, when the state is first used; even an empty value counts as set.
  LogLevel stderrLevel = std::getenv("CUBRESCUE_QUIET") ? LogLevel::Warning : LogLevel::Debug;
  bool stderrEnabled = true;
};
LogState& State() { static LogState s; return s; }
const char* Prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "[debug] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  auto& s = State();
  std::vector<Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    if (s.stderrEnabled && level >= s.stderrLevel) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  // Sinks run from the copy after the lock is released, so a sink may itself log or add and remove
  // sinks; the mutex is not recursive and would otherwise be locked twice.
  for (auto& sink : sinks) sink(level, line);
}

int Log::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.emplace_back(s.nextId, std::move(sink));
  // Ids only count up, so a removed sink's id is not handed to a later one.
  return s.nextId++;
}

void Log::RemoveSink(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

void Log::SetStderrLevel(LogLevel level) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.stderrLevel = level;
}

void Log::SetStderrEnabled(bool enabled) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.stderrEnabled = enabled;
}

// The sink holds this object's address, which is why the class can't be copied and must unregister
// when destroyed.
LogCapture::LogCapture()
    : id_(Log::AddSink([this](LogLevel l, std::string_view t) { lines_.push_back({l, std::string(t)}); })) {}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }
bool LogCapture::Contains(std::string_view text) const {
  for (auto& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace eng
