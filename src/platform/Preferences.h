#pragma once
// Integer preferences by string key. The file store is crash-safe: every write goes to a
// temporary file of its own that is flushed and renamed over the old one, so the file on
// disk always holds either the old or the new set of values, and the file ends with a
// checksum line so that a cut or altered file is known for what it is. One copy of the game
// writes a file at a time: it holds the file's lock, and any other copy reads it only.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual bool hasKey(std::string_view key) const = 0;
  virtual int getInt(std::string_view key, int fallback = 0) const = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  // Reported as "pref" events by the engine wrapper below.

  // What the player is to be told about the store, each at most once and in the order it
  // happened; a frontend shows the ones it has not shown yet. None for a store in memory.
  virtual const std::vector<std::string>& playerNotices() const;
  static constexpr const char* kSetAside = "A damaged save was set aside";
  static constexpr const char* kNotSaved = "Progress could not be saved on this device";
};

class MemoryPreferenceStore : public PreferenceStore {
 public:
  bool hasKey(std::string_view key) const override;
  int getInt(std::string_view key, int fallback = 0) const override;
  void setInt(std::string_view key, int value) override;
  const std::map<std::string, int, std::less<>>& values() const { return values_; }

 protected:
  std::map<std::string, int, std::less<>> values_;
};

// The file operations the file store needs, one call per step, so a test can make any
// step fail (and another platform can keep the file elsewhere). POSIX-like: descriptors,
// -1 / false on failure.
class PreferenceFileIo {
 public:
  // NotAFile: something that is not a regular file (a FIFO, a device, a folder) is there.
  enum class Read { Ok, Missing, NotAFile, Failed };
  // Held: this store may write; Busy: another store holds the lock (another copy of the
  // game); Unavailable: no lock can be had here (a read-only folder), so writing goes on
  // without one.
  enum class Lock { Held, Busy, Unavailable };
  virtual ~PreferenceFileIo() = default;
  virtual Read readAll(const std::string& path, std::string& out);  // never blocks
  // The file a symbolic link leads to, so that saves replace that file and keep the link;
  // any other path as it is.
  virtual std::string resolve(const std::string& path);
  // The writer's lock on `path`, kept until unlock(handle); it dies with the process.
  virtual Lock lock(const std::string& path, int& handle);
  virtual void unlock(int handle);
  virtual int create(const std::string& path, bool exclusive);     // write-only, truncated
  virtual long write(int fd, const char* data, std::size_t size);  // bytes written or -1
  virtual bool sync(int fd);
  virtual bool close(int fd);
  virtual bool rename(const std::string& from, const std::string& to);
  virtual bool syncFolder(const std::string& folder);
  virtual bool remove(const std::string& path);
  static PreferenceFileIo& system();  // the real file system
};

// Text file of "key=value" lines between a header line and an end line that holds the
// checksum of everything before it. A missing file is an empty store; a corrupt file (a
// malformed line, or a file cut or altered after it was written) is reported once as a
// warning through `warn`, copied aside to "<path>.corrupt" (never over an earlier copy) and
// the lines that do parse are kept. A failed write logs a warning, keeps the value in
// memory and leaves the last good file in place. A store that cannot take the file's lock,
// or finds something other than a regular file there, warns once and keeps its values in
// memory only.
class FilePreferenceStore : public MemoryPreferenceStore {
 public:
  using Warn = void (*)(void* context, std::string_view message);
  explicit FilePreferenceStore(std::string path, Warn warn = nullptr, void* context = nullptr);
  FilePreferenceStore(std::string path, Warn warn, void* context, PreferenceFileIo& io);
  ~FilePreferenceStore() override;
  FilePreferenceStore(const FilePreferenceStore&) = delete;
  FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;
  void setInt(std::string_view key, int value) override;
  const std::string& path() const { return path_; }
  bool lastSaveFailed() const { return lastSaveFailed_; }
  // False when this store never writes the file: it could not be read, it is not a regular
  // file, or another copy of the game holds its lock.
  bool writable() const { return writable_; }
  // kSetAside once a corrupt file was copied aside; kNotSaved once a save failed or the
  // store found it may never write.
  const std::vector<std::string>& playerNotices() const override { return notices_; }

  // Encoding shared with tools and fuzzers; decode returns false on any malformed line and
  // on a file that was cut or altered. Files without the header and end line (written
  // before there were any) decode line by line as they always did.
  static std::string encode(const std::map<std::string, int, std::less<>>& values);
  static bool decode(std::string_view text, std::map<std::string, int, std::less<>>& out);
  // Keys are 1..128 printable ASCII characters other than '=' and '#'.
  static bool validKey(std::string_view key);

 private:
  void load();
  bool save();
  // nullptr, or the step that failed
  const char* writeFile(const std::string& path, const std::string& data, bool exclusive);
  void warn(std::string_view message) const;
  void tell(const char* notice);
  std::string path_;
  Warn warn_;
  void* context_;
  PreferenceFileIo* io_;
  bool lastSaveFailed_ = false;
  bool writable_ = true;
  int lockHandle_ = -1;
  std::vector<std::string> notices_;
};

}  // namespace platform
