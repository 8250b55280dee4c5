/*
 * Converts between UTF-8 bytes and code points and builds counting, cutting and display filtering
 * on that. Decode never fails: bytes that form no valid sequence become U+FFFD, so text that went
 * through it and back is valid UTF-8 even if the input was not. Lengths count code points, so a
 * letter with a separate combining mark counts as two.
 */
#include "engine/utf8.h"

#include <cstdio>

namespace torvane::utf8 {

std::vector<char32_t> Decode(std::string_view text) {
  std::vector<char32_t> out;
  // Each code point takes at least one byte, so this is always enough.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    // The smallest value that needs this many bytes. It rejects overlong forms: C0 80 would decode
    // to 0, below 0x80, and becomes two U+FFFD.
    char32_t minimum = 0;
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Tested before the following bytes are read: E2 82 AC gives U+20AC, but cut after 82 it gives
    // two U+FFFD.
    bool ok = i + static_cast<size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Skips only the lead byte, so a good character right behind it survives: C3 41 gives U+FFFD
      // and then A.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// Does not check cp: surrogates and values above 0x10FFFF must be kept out by the caller, as
// Decode does.
void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Encode(const std::vector<char32_t>& codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t cp : codePoints) Append(out, cp);
  return out;
}

size_t Length(std::string_view text) { return Decode(text).size(); }

std::string Truncate(std::string_view text, size_t maxCodePoints) {
  std::vector<char32_t> cps = Decode(text);
  // Cutting whole code points never splits a byte sequence.
  if (cps.size() > maxCodePoints) cps.resize(maxCodePoints);
  return Encode(cps);
}

void PopBack(std::string& text) {
  std::vector<char32_t> cps = Decode(text);
  if (cps.empty()) return;
  cps.pop_back();
  text = Encode(cps);
}

// Line breaks and tabs fall in the first range, so PlainText joins lines without a space.
bool IsUnsafeForDisplay(char32_t cp) {
  if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return true;  // C0, DEL, C1
  if (cp >= 0x200B && cp <= 0x200F) return true;             // zero-width, LRM, RLM
  if (cp >= 0x2028 && cp <= 0x202E) return true;             // line/paragraph separators, embeddings, overrides
  if (cp >= 0x2060 && cp <= 0x206F) return true;             // word joiner, invisible operators, isolates
  if (cp == 0xFEFF || cp == 0x061C || cp == 0x180E) return true;
  return false;
}

std::string PlainText(std::string_view text) {
  std::string out;
  for (char32_t cp : Decode(text)) {
    if (!IsUnsafeForDisplay(cp)) Append(out, cp);
  }
  return out;
}

std::string EscapeForLog(std::string_view text) {
  std::string out;
  for (char32_t cp : Decode(text)) {
    if (cp == '\\') {
      out += "\\\\";
    } else if (IsUnsafeForDisplay(cp) || cp == 0xFFFD) {
      char buffer[16];
      // The values escaped here all fit four digits, so the buffer has room to spare.
      std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(cp));
      out += buffer;
    } else {
      Append(out, cp);
    }
  }
  return out;
}

}  // namespace torvane::utf8
