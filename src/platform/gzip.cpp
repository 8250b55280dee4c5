#include "platform/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace torvane {
namespace {
constexpr int GzipWindowBits = 15 + 16;  // 16: gzip wrapper, not zlib's
}

std::string GzipCompress(std::string_view data, int level) {
  std::string out;
  GzipCompress(data, level, out);
  return out;
}

void GzipCompress(std::string_view data, int level, std::string& out) {
  z_stream stream{};
  level = std::clamp(level, 0, 9);
  if (deflateInit2(&stream, level, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("gzip: deflateInit2 failed");
  }
  out.resize(deflateBound(&stream, static_cast<uLong>(data.size())) + 32);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&stream, Z_FINISH);
  size_t produced = stream.total_out;
  deflateEnd(&stream);
  if (rc != Z_STREAM_END) throw std::runtime_error("gzip: deflate did not finish");
  out.resize(produced);
}

GunzipResult GzipDecompress(std::string_view data, size_t maxBytes) {
  GunzipResult result;
  if (data.size() > UINT_MAX) {
    result.Error = "file too large";
    return result;
  }
  if (data.size() < 2 || static_cast<unsigned char>(data[0]) != 0x1f || static_cast<unsigned char>(data[1]) != 0x8b) {
    result.Error = data.empty() ? "empty file" : "not gzip data";
    return result;
  }
  z_stream stream{};
  if (inflateInit2(&stream, GzipWindowBits) != Z_OK) {
    result.Error = "inflateInit2 failed";
    return result;
  }
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  std::string out;
  char buffer[64 * 1024];
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    rc = inflate(&stream, Z_NO_FLUSH);
    size_t got = sizeof buffer - stream.avail_out;
    if (rc != Z_OK && rc != Z_STREAM_END) {
      if (rc == Z_BUF_ERROR && stream.avail_in == 0) {
        result.Error = "truncated gzip data";
      } else {
        result.Error = std::string("damaged gzip data") + (stream.msg ? std::string(" (") + stream.msg + ")" : "");
      }
      inflateEnd(&stream);
      return result;
    }
    if (out.size() + got > maxBytes) {
      inflateEnd(&stream);
      result.Error = "content larger than " + std::to_string(maxBytes) + " bytes";
      return result;
    }
    out.append(buffer, got);
    if (rc == Z_OK && got == 0 && stream.avail_in == 0) {
      inflateEnd(&stream);
      result.Error = "truncated gzip data";
      return result;
    }
  }
  size_t left = stream.avail_in;
  inflateEnd(&stream);
  if (left != 0) {
    result.Error = "unexpected bytes after the gzip data";
    return result;
  }
  result.Data = std::move(out);
  return result;
}

}  // namespace torvane
