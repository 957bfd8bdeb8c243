/*
 * Makes, checks and stores the device identifier: a stored text is used only if it passes the
 * format check, otherwise a new one is drawn and written back.
 */
#include "platform/device/device_id.h"

#include <fmt/format.h>

#include <cstdint>
#include <random>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/data_files.h"

namespace eng {

bool IsDeviceId(std::string_view text) {
  if (text.size() != 32) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string NewDeviceId() {
  std::random_device entropy;
  std::string id;
  // Four 32-bit draws of 8 digits give the 32 characters; the zero padding keeps the length fixed,
  // so 0x1f becomes "0000001f".
  for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", static_cast<std::uint32_t>(entropy()));
  return id;
}

std::string LoadOrCreateDeviceId(const std::filesystem::path& file) {
  std::error_code ec;
  const bool exists = std::filesystem::exists(file, ec);
  if (exists) {
    // An unreadable file counts as empty text, which fails the check below and is replaced.
    std::string text = ReadFile(file).value_or("");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
      text.pop_back();
    if (IsDeviceId(text)) return text;
    Log::Warning("Device id file {} is damaged; making a new identifier", file.string());
  }
  std::string id = NewDeviceId();
  if (!WriteFileAtomic(file, id + "\n"))
    Log::Warning("Device id could not be stored in {}; it will change on the next run", file.string());
  return id;
}

}  // namespace eng
