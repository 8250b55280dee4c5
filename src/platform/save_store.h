#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/save_codec.h"
#include "platform/save_value.h"

namespace torvane {

enum class SaveFileState { Loaded, Missing, Damaged };

struct SaveReadResult {
  SaveFileState State = SaveFileState::Missing;
  std::optional<SaveEntries> Entries;  // set when Loaded
  std::string Error;                   // why, when Damaged
  std::string Bytes;                   // the file as read, when Loaded
  size_t EncodedBytes = 0;             // its entries' size before the gzip, when Loaded
};

// One save file: its in-memory cache of typed entries and the file on disk, a gzip of the
// encoded entries (see SaveCodec). Reads and writes of values touch the cache only; Store
// writes the whole cache through a temporary file, flushed and renamed, so a kill at any
// moment leaves the old file or the new one. The backup is a second file beside it,
// written the same way and only ever from a file that decodes.
class SaveStore {
 public:
  // Level 1: the files are mostly short keys and small numbers, where the faster levels
  // compress nearly as well and the store tick stays cheap (bench/save.cpp compares).
  static constexpr int DefaultCompressionLevel = 1;
  // Far above any real save; refuses a tiny gzip that would inflate without end.
  static constexpr size_t MaxContentBytes = 64u << 20;

  explicit SaveStore(std::string path = "");

  const std::string& Path() const { return path; }
  std::string BackupPath() const { return BackupPathOf(path); }
  // Where a file that cannot be decoded is moved, for a maintainer to look at.
  std::string SetAsidePath() const { return path + ".unreadable"; }

  // Reads and decodes a save file without touching any cache.
  static SaveReadResult ReadFile(const std::string& filePath);

  bool Exists() const;
  bool BackupExists() const;

  // Replaces the cache with the file's entries; a missing or damaged file leaves it empty.
  SaveReadResult Load();
  // Writes the cache to disk; false (logged) when the file could not be written, in which
  // case the old file is untouched.
  bool Store(bool flushToDisk = true);
  // Copies the file on disk to the backup when it decodes; a missing file does nothing and a
  // damaged one is logged and leaves the backup as it was. True when a backup was written.
  bool MakeBackup();
  // Store and MakeBackup by the save writer: the cache is encoded here, the gzip and the
  // file work are done on the writer thread. onFailed, if given, runs on the main thread when
  // the write fails (the old file is then untouched).
  void StoreInBackground(bool flushToDisk = true, std::function<void()> onFailed = {});
  void MakeBackupInBackground();
  // Copies the backup over the file when the backup decodes. True when the file was restored.
  bool RestoreBackup();
  // Removes the file; a missing or locked file is ignored. The cache is kept.
  void DeleteFile();
  // Moves the file to SetAsidePath, replacing an older one. True when it was moved.
  bool SetAside();
  void DropCache() { cache.clear(); }

  // The value, or null; valid until this key or the cache next changes.
  const SaveValue* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return cache.find(key) != cache.end(); }
  void Set(std::string_view key, SaveValue value);
  bool Remove(std::string_view key);
  const SaveEntries& Entries() const { return cache; }
  // Whether a Set or Remove since the last call made the cache differ from the file this
  // store last wrote or loaded, in that key (true when there is no such file).
  bool TakeWhetherSetsChangedTheFile();
  // Makes the file this store last wrote or loaded durable, when it is still on disk
  // unchanged; false when it is not (a write is then needed).
  bool MakeDurable();

  void SetCompressionLevel(int level) { compressionLevel = level; }
  int CompressionLevel() const { return compressionLevel; }
  // The bytes Store would write.
  std::string Serialize() const;

 private:
  class Outbox;
  // Copies the file on disk at filePath to its backup; MakeBackup's work.
  static bool BackupFile(const std::string& filePath);
  static std::string BackupPathOf(const std::string& filePath) { return filePath + ".bak"; }
  // Serialize into a buffer kept by the caller (its capacity is reused).
  void SerializeInto(std::string& out) const;
  // The writer's side of this store, made by the first background job.
  const std::shared_ptr<Outbox>& TheOutbox();

  std::string path;
  SaveEntries cache;
  int compressionLevel = DefaultCompressionLevel;
  mutable std::string scratch;  // reused encode buffer
  std::string packed;           // reused file buffer of Store
  // What Store last wrote, and the file as it stood after, so that a Store of the same bytes
  // to the same file can be left out. Cleared by anything else that changes the file.
  struct Written {
    bool Known = false;  // the rest is kept while not, for its buffers
    std::string Bytes;
    SaveEntries Entries;  // what the bytes hold
    bool Flushed = false;
    unsigned long long Inode = 0, Size = 0;
    long long ModifiedNanoseconds = 0;
  };
  Written written;
  bool StillOnDisk(const Written& w) const;
  bool setsChangedTheFile = false;  // since TakeWhetherSetsChangedTheFile last asked
  void ReserveForBackground(size_t encodedBytes);
  size_t reservedBytes = 0;
  std::shared_ptr<Outbox> outbox;  // made by the first background job
};

}  // namespace torvane
