#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace torvane::utf8 {

// Code points of UTF-8 text; a malformed byte reads as U+FFFD, one per byte.
std::vector<char32_t> Decode(std::string_view text);
std::string Encode(const std::vector<char32_t>& codePoints);
void Append(std::string& out, char32_t codePoint);
// Characters as a player counts them (code points), not bytes.
size_t Length(std::string_view text);
// At most maxCodePoints characters, never cut inside one.
std::string Truncate(std::string_view text, size_t maxCodePoints);
// Drops the last character (a backspace).
void PopBack(std::string& text);

// Control, bidirectional-override and zero-width characters: they would reorder, hide or
// break a line of text that someone else typed.
bool IsUnsafeForDisplay(char32_t codePoint);
// Outside text made safe to draw: unsafe characters removed, malformed bytes replaced.
std::string PlainText(std::string_view text);
// Outside text made safe for a log line: printable as is, the rest as \uXXXX escapes.
std::string EscapeForLog(std::string_view text);

}  // namespace torvane::utf8
