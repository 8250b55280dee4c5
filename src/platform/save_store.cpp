#include "platform/save_store.h"

#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/file_util.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "platform/gzip.h"
#include "platform/save_writer.h"

namespace torvane {
namespace {

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The file's identity and contents stamp, or false when it cannot be read.
bool Stamp(const std::string& path, unsigned long long& inode, unsigned long long& size, long long& modified) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  inode = info.st_ino;
  size = static_cast<unsigned long long>(info.st_size);
  modified = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
  return true;
}

bool IsRegularFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

// The writer's side of one store: jobs wait here in the order posted, each posting the
// outbox once. The main thread only encodes; the writer compresses and writes, and the
// encode buffers come back for the next tick, so that a tick allocates nothing once warm.
class SaveStore::Outbox : public SaveWriter::Job {
 public:
  struct Request {
    bool Backup = false;
    bool Flush = true;
    std::string Bytes;  // the encoded entries, before the gzip
    std::function<void()> OnFailed;
    int Level = DefaultCompressionLevel;
  };

  explicit Outbox(std::string path) : path(std::move(path)) {}

  std::string TakeBuffer() {
    std::lock_guard lock(mutex);
    if (spare.empty()) return {};
    std::string buffer = std::move(spare.back());
    spare.pop_back();
    return buffer;
  }

  // Two buffers of this size ahead: a store and the one after it while the first is written.
  void Reserve(size_t bytes) {
    std::lock_guard lock(mutex);
    while (spare.size() < 2) spare.emplace_back();
    for (std::string& buffer : spare) buffer.reserve(bytes);
  }

  void Push(Request request) {
    std::lock_guard lock(mutex);
    waiting.push_back(std::move(request));
  }

  void Run() override {
    Request request;
    {
      std::lock_guard lock(mutex);
      if (waiting.empty()) return;
      request = std::move(waiting.front());
      waiting.erase(waiting.begin());
    }
    if (request.Backup) {
      BackupFile(path);
    } else {
      bool written = false;
      try {
        GzipCompress(request.Bytes, request.Level, packed);
        written = AtomicWriteFile(path, packed, request.Flush);
      } catch (const std::exception& e) {  // the gzip ran out of memory: a failed write, the old file kept
        Log::Error("Cannot write " + path + ": " + e.what());
      }
      if (!written && request.OnFailed) MainThread::Post(std::move(request.OnFailed));
    }
    if (request.Backup) return;  // it had no buffer to give back
    request.Bytes.clear();
    std::lock_guard lock(mutex);
    spare.push_back(std::move(request.Bytes));
  }

 private:
  std::mutex mutex;
  const std::string path;
  std::vector<Request> waiting;
  std::vector<std::string> spare;
  std::string packed;  // the writer's own
};

SaveStore::SaveStore(std::string path) : path(std::move(path)) {}

SaveReadResult SaveStore::ReadFile(const std::string& filePath) {
  SaveWriter::WaitIdle();
  SaveReadResult result;
  std::error_code error;
  auto status = std::filesystem::status(filePath, error);
  if (status.type() == std::filesystem::file_type::not_found) return result;
  result.State = SaveFileState::Damaged;
  if (error || status.type() != std::filesystem::file_type::regular) {
    result.Error = "not a regular file";
    return result;
  }
  if (std::filesystem::file_size(filePath, error) > MaxContentBytes || error) {
    result.Error = error ? "cannot be read" : "file too large";
    return result;
  }
  std::optional<std::string> bytes = ReadWholeFile(filePath);
  if (!bytes) {
    result.Error = "cannot be read";
    return result;
  }
  GunzipResult plain = GzipDecompress(*bytes, MaxContentBytes);
  if (!plain.Data) {
    result.Error = plain.Error;
    return result;
  }
  SaveCodec::DecodeResult decoded = SaveCodec::Decode(*plain.Data);
  if (!decoded.Entries) {
    result.Error = decoded.Error;
    return result;
  }
  result.State = SaveFileState::Loaded;
  result.Entries = std::move(decoded.Entries);
  result.Bytes = std::move(*bytes);
  result.EncodedBytes = plain.Data->size();
  return result;
}

bool SaveStore::Exists() const {
  SaveWriter::WaitIdle();
  return IsRegularFile(path);
}

bool SaveStore::BackupExists() const {
  SaveWriter::WaitIdle();
  return IsRegularFile(BackupPath());
}

SaveReadResult SaveStore::Load() {
  SaveReadResult result = ReadFile(path);  // after the writer's last job
  // The file read is the file a store of the same entries would write; whether it has
  // reached the disk, this cannot tell.
  written.Known = result.State == SaveFileState::Loaded &&
                  Stamp(path, written.Inode, written.Size, written.ModifiedNanoseconds) &&
                  written.Size == result.Bytes.size();
  if (written.Known) {
    written.Bytes = result.Bytes;
    written.Flushed = false;
  }
  if (result.Entries) {
    cache = std::move(*result.Entries);
    result.Entries.reset();
  } else {
    cache.clear();
  }
  if (written.Known) written.Entries = cache;
  setsChangedTheFile = false;
  if (result.State == SaveFileState::Loaded) ReserveForBackground(result.EncodedBytes);
  result.Bytes.clear();
  return result;
}

void SaveStore::SerializeInto(std::string& out) const {
  SaveCodec::Encode(cache, scratch);
  GzipCompress(scratch, compressionLevel, out);
}

std::string SaveStore::Serialize() const {
  std::string bytes;
  SerializeInto(bytes);
  return bytes;
}

const std::shared_ptr<SaveStore::Outbox>& SaveStore::TheOutbox() {
  if (!outbox) outbox = std::make_shared<Outbox>(path);
  return outbox;
}

bool SaveStore::StillOnDisk(const Written& w) const {
  unsigned long long inode = 0, size = 0;
  long long modified = 0;
  return Stamp(path, inode, size, modified) && inode == w.Inode && size == w.Size && modified == w.ModifiedNanoseconds;
}

bool SaveStore::Store(bool flushToDisk) {
  SerializeInto(packed);
  SaveWriter::WaitIdle();
  // The start and the quit save the same entries again and again; each write costs a flush.
  if (written.Known && packed == written.Bytes && StillOnDisk(written)) {
    setsChangedTheFile = false;
    if (written.Flushed || !flushToDisk) return true;
    if (FlushFileToDisk(path)) {
      written.Flushed = true;
      return true;
    }
  }
  written.Known = false;
  if (!AtomicWriteFile(path, packed, flushToDisk)) return false;
  setsChangedTheFile = false;
  // Kept in place, as packed is: a store in play allocates nothing.
  if (Stamp(path, written.Inode, written.Size, written.ModifiedNanoseconds)) {
    written.Flushed = flushToDisk;
    written.Entries = cache;
    written.Bytes.swap(packed);
    written.Known = true;
  }
  ReserveForBackground(scratch.size());
  return true;
}

void SaveStore::ReserveForBackground(size_t encodedBytes) {
  // The ticks' encodes then find their buffers made, as large as the last encode needed: a
  // tick allocates only when the save has grown past every earlier one.
  const size_t bytes = encodedBytes + 64;
  if (bytes > reservedBytes) {
    TheOutbox()->Reserve(bytes);
    reservedBytes = bytes;
  }
}

bool SaveStore::TakeWhetherSetsChangedTheFile() {
  const bool changed = setsChangedTheFile || !written.Known;
  setsChangedTheFile = false;
  return changed;
}

bool SaveStore::MakeDurable() {
  SaveWriter::WaitIdle();
  if (!written.Known || !StillOnDisk(written)) return false;
  if (!written.Flushed) written.Flushed = FlushFileToDisk(path);
  return written.Flushed;
}

void SaveStore::StoreInBackground(bool flushToDisk, std::function<void()> onFailed) {
  written.Known = false;
  std::string bytes = TheOutbox()->TakeBuffer();
  SaveCodec::Encode(cache, bytes);
  outbox->Push({false, flushToDisk, std::move(bytes), std::move(onFailed), compressionLevel});
  SaveWriter::Post(outbox);
}

void SaveStore::MakeBackupInBackground() {
  TheOutbox()->Push({true, true, {}, {}});
  SaveWriter::Post(outbox);
}

bool SaveStore::MakeBackup() { return BackupFile(path); }

bool SaveStore::BackupFile(const std::string& filePath) {
  SaveReadResult current = ReadFile(filePath);
  if (current.State == SaveFileState::Missing) return false;
  if (current.State == SaveFileState::Damaged) {
    Log::Warning("Save file " + FileName(filePath) + " is damaged (" + current.Error + "); its backup is kept.");
    return false;
  }
  return AtomicWriteFile(BackupPathOf(filePath), current.Bytes, true);
}

bool SaveStore::RestoreBackup() {
  SaveReadResult backup = ReadFile(BackupPath());
  if (backup.State == SaveFileState::Missing) return false;
  if (backup.State == SaveFileState::Damaged) {
    Log::Warning("Backup " + FileName(BackupPath()) + " is damaged (" + backup.Error + "); it is not restored.");
    return false;
  }
  written.Known = false;
  return AtomicWriteFile(path, backup.Bytes, true);
}

void SaveStore::DeleteFile() {
  SaveWriter::WaitIdle();
  written.Known = false;
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

bool SaveStore::SetAside() {
  SaveWriter::WaitIdle();
  written.Known = false;
  return std::rename(path.c_str(), SetAsidePath().c_str()) == 0;
}

const SaveValue* SaveStore::Find(std::string_view key) const {
  auto it = cache.find(key);
  return it == cache.end() ? nullptr : &it->second;
}

void SaveStore::Set(std::string_view key, SaveValue value) {
  if (!setsChangedTheFile && written.Known) {
    auto there = written.Entries.find(key);
    setsChangedTheFile = there == written.Entries.end() || !(there->second == value);
  }
  auto it = cache.find(key);
  if (it != cache.end()) {
    it->second = std::move(value);
  } else {
    cache.emplace(std::string(key), std::move(value));
  }
}

bool SaveStore::Remove(std::string_view key) {
  auto it = cache.find(key);
  if (it == cache.end()) return false;
  if (written.Known && written.Entries.find(key) != written.Entries.end()) setsChangedTheFile = true;
  cache.erase(it);
  return true;
}

}  // namespace torvane
