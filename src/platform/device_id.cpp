#include "platform/device_id.h"

#include <array>
#include <random>

#include "engine/file_util.h"
#include "engine/log.h"
#include "platform/data_folder.h"
#include "platform/secure_random.h"

namespace torvane {
namespace {
std::string cached;

void RandomBytes(unsigned char* out, int count) {
  if (SecureRandomBytes(out, static_cast<size_t>(count))) return;
  std::random_device device;
  for (int i = 0; i < count; ++i) out[i] = static_cast<unsigned char>(device());
}
}  // namespace

std::string DeviceId::MakeUuid() {
  std::array<unsigned char, 16> bytes{};
  RandomBytes(bytes.data(), static_cast<int>(bytes.size()));
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  static constexpr char Hex[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += Hex[bytes[i] >> 4];
    text += Hex[bytes[i] & 0x0F];
  }
  return text;
}

bool DeviceId::IsValid(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

const std::string& DeviceId::Get() {
  if (!cached.empty()) return cached;
  const std::string path = DataFolder::File(FileName);
  // An id is 37 bytes; anything much longer is not one.
  if (auto stored = ReadWholeFile(path, 4096)) {
    std::string text = *stored;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (IsValid(text)) {
      cached = text;
      return cached;
    }
    Log::Warning("The device id file is damaged; a new id is made");
  }
  cached = MakeUuid();
  DataFolder::Ensure();
  if (!AtomicWriteFile(path, cached + "\n")) Log::Warning("The device id could not be stored; it lasts this run only");
  return cached;
}

void DeviceId::Reset() { cached.clear(); }

}  // namespace torvane
