/*
 * Turns level arguments or a folder into LevelFile entries, reads their text within a size limit,
 * and makes them playable by number. A shipped level is already reachable by its number; any other
 * file is copied into a temporary folder shaped like the asset tree. Those folders belong to the
 * Overlays object, so it has to outlive every run that uses a target it returned. Failures come
 * back as nullopt with a text in `error`.
 */
#include "level_files.h"

#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "field/level_text_reader.h"
#include "platform/storage/assets.h"

namespace lab {
namespace fs = std::filesystem;

namespace {

// The whole string must be the number: "12a" stops early and is refused, "-3" parses but is out of
// range, and "007" is 7.
std::optional<int> LevelNumber(const std::string& s) {
  int n = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || end != s.data() + s.size() || n < 1 || n > 9999) return std::nullopt;
  return n;
}

// The number comes from the file name without its extension: "x/42.txt" plays as 42, "walled.txt"
// as 1.
LevelFile FromFile(const fs::path& path, std::string name) {
  LevelFile f{std::move(name), path, LevelNumber(path.stem().string()).value_or(1), false};
  return f;
}

}  // namespace

fs::path ShippedLevelPath(int number) { return eng::Assets::BaseRoot() / "Levels" / (std::to_string(number) + ".txt"); }

// A number wins over a file of the same name; a file called "13" in the current folder is reached
// as "./13". The first bad argument ends the call, so no partial list is returned.
std::optional<std::vector<LevelFile>> ResolveLevels(const std::vector<std::string>& args, std::string& error) {
  std::vector<LevelFile> out;
  for (const auto& a : args) {
    if (auto n = LevelNumber(a)) {
      const auto path = ShippedLevelPath(*n);
      if (!fs::is_regular_file(path)) {
        error = "level " + a + ": no such level (" + path.string() + ")";
        return std::nullopt;
      }
      out.push_back({a, path, *n, true});
    } else if (fs::is_regular_file(a)) {
      out.push_back(FromFile(a, a));
    } else {
      error = "'" + a.substr(0, 80) + "': neither a level number (1 to 9999) nor a level file";
      return std::nullopt;
    }
  }
  return out;
}

std::optional<std::vector<LevelFile>> LevelsInFolder(const fs::path& dir, std::string& error) {
  std::error_code ec;
  std::vector<LevelFile> out;
  // The error_code forms do not throw. A failure while opening or advancing ends the loop and is
  // reported below.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".txt") out.push_back(FromFile(it->path(), it->path().string()));
  if (ec) {
    error = dir.string() + ": " + ec.message();
    return std::nullopt;
  }
  // Directory order is unspecified, so sorting makes the output repeatable. Comparing numbers puts
  // 2.txt before 10.txt; the name settles ties such as 7.txt and 07.txt.
  std::sort(out.begin(), out.end(), [](const LevelFile& a, const LevelFile& b) {
    const auto na = LevelNumber(a.path.stem().string()), nb = LevelNumber(b.path.stem().string());
    if (na.has_value() != nb.has_value()) return na.has_value();
    if (na && *na != *nb) return *na < *nb;
    return a.name < b.name;
  });
  return out;
}

std::optional<std::string> ReadLevelFile(const fs::path& path, std::string& error) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  // Checked before reading, so an oversized file is never loaded into memory.
  if (size > cub::kMaxLevelTextBytes) {
    error = "the file is " + std::to_string(size) + " bytes, more than a level text can be";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (!in || !(text << in.rdbuf())) {
    // Streaming an empty file inserts no characters, which sets the fail bit; that case is an
    // empty text, not an error.
    if (size == 0) return std::string();
    error = "cannot read the file";
    return std::nullopt;
  }
  return text.str();
}

Overlays::~Overlays() {
  // The error_code overload keeps the destructor from throwing; a folder that cannot be removed is
  // passed over.
  std::error_code ec;
  for (const auto& d : dirs_) fs::remove_all(d, ec);
}

std::optional<RunTarget> Overlays::Target(const LevelFile& level, std::string& error) {
  if (level.shipped) return RunTarget{level.number, std::nullopt};
  std::string pattern = (fs::temp_directory_path() / "cubrescue-lab-level-XXXXXX").string();
  // mkdtemp creates the folder and replaces the X's in place, so afterwards pattern holds the real
  // path, unique for each call.
  if (!mkdtemp(pattern.data())) {
    error = "cannot make a temporary asset folder";
    return std::nullopt;
  }
  const fs::path dir = pattern;
  // Recorded before it is filled, so the folder is removed even if the copy below fails.
  dirs_.push_back(dir);
  std::error_code ec;
  fs::create_directories(dir / "Levels", ec);
  if (!ec) fs::copy_file(level.path, dir / "Levels" / (std::to_string(level.number) + ".txt"), ec);
  if (ec) {
    error = level.name + ": " + ec.message();
    return std::nullopt;
  }
  return RunTarget{level.number, dir};
}

}  // namespace lab
