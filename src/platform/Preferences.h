#pragma once
// Integer preferences by string key. The file store keeps them as one text, read whole and
// replaced whole (on disk a temporary file flushed and renamed over the old one), so what is
// saved always holds either the old or the new set of values, and the text ends with a
// checksum line so that a cut or altered file is known for what it is. Changes are saved
// once per frame, not once per value. One copy of the game writes a file at a time: it holds
// the file's lock, and any other copy reads it only.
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
  // Reported as "pref" events by the engine's wrapper. A store that saves keeps the change
  // until flush().
  virtual void setInt(std::string_view key, int value) = 0;
  // Saves what changed since the last flush, in one write; nothing when nothing did. The
  // engine flushes its stores at the end of every frame.
  virtual void flush() {}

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

// Where a store's text lives, read whole and replaced whole: a file on disk, an item in the
// browser's storage, a string in a test. One value is one name.
class PreferenceMedium {
 public:
  // NotAFile: something that is not a regular file (a FIFO, a device, a folder) is there.
  enum class Read { Ok, Missing, NotAFile, Failed };
  // Held: this store may write; Busy: another store holds the lock (another copy of the
  // game); Unavailable: no lock can be had here (a read-only folder), so writing goes on
  // without one.
  enum class Lock { Held, Busy, Unavailable };
  virtual ~PreferenceMedium() = default;
  virtual Read read(const std::string& name, std::string& out) = 0;  // never blocks
  // Replaces the whole value: afterwards `name` holds the old value or the new one, never a
  // part of either. nullptr, or the step that failed, for the warning.
  virtual const char* replace(const std::string& name, std::string_view value) = 0;
  // What replace() returns when the new value is in place but the folder's flush failed.
  static constexpr const char* kFolderSync = "folder fsync";
  // Keeps a copy of a damaged value under a name nothing holds yet (never over an earlier
  // copy); a medium short of room may keep only its start. nullptr, or the step that failed.
  virtual const char* setAside(const std::string& name, std::string_view value) = 0;
  // The writer's lock on `name`, kept until unlock(handle); it dies with the process.
  virtual Lock lock(const std::string& name, int& handle) = 0;
  virtual void unlock(int handle) = 0;
  // The name saves go to: the file a symbolic link leads to, so that saves replace that file
  // and keep the link; any other name as it is.
  virtual std::string resolve(const std::string& name) { return name; }
};

// The real file system. A replacement is a temporary file of this process's own, written,
// flushed, renamed over the old file, and the folder flushed. Every step is a call of its
// own (POSIX-like: descriptors, -1 / false on failure) so a test can make any of them fail.
class FileMedium : public PreferenceMedium {
 public:
  Read read(const std::string& path, std::string& out) override;
  const char* replace(const std::string& path, std::string_view text) override;
  const char* setAside(const std::string& path, std::string_view text) override;
  Lock lock(const std::string& path, int& handle) override;
  void unlock(int handle) override;
  std::string resolve(const std::string& path) override;
  static FileMedium& system();

 protected:
  virtual int create(const std::string& path, bool exclusive);     // write-only, truncated
  virtual long write(int fd, const char* data, std::size_t size);  // bytes written or -1
  virtual bool sync(int fd);
  virtual bool close(int fd);
  virtual bool rename(const std::string& from, const std::string& to);
  virtual bool syncFolder(const std::string& folder);
  virtual bool remove(const std::string& path);

 private:
  const char* writeFile(const std::string& path, std::string_view text, bool exclusive);
};

// Text of "key=value" lines between a header line and an end line that holds the checksum
// of everything before it. A missing value is an empty store; a corrupt one (a malformed
// line, or a file cut or altered after it was written) is reported once as a warning through
// `warn`, set aside as "<path>.corrupt" (never over an earlier copy) and the lines that do
// parse are kept. A failed save logs a warning, keeps the values in memory and leaves the
// last good file in place; the next change tries again. A store that cannot take the file's
// lock, or finds something other than a regular file there, warns once and keeps its values
// in memory only.
class FilePreferenceStore : public MemoryPreferenceStore {
 public:
  using Warn = void (*)(void* context, std::string_view message);
  explicit FilePreferenceStore(std::string path, Warn warn = nullptr, void* context = nullptr);
  FilePreferenceStore(std::string path, Warn warn, void* context, PreferenceMedium& medium);
  ~FilePreferenceStore() override;  // saves what is left
  FilePreferenceStore(const FilePreferenceStore&) = delete;
  FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;
  void setInt(std::string_view key, int value) override;
  void flush() override;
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
  void warn(std::string_view message) const;
  void tell(const char* notice);
  std::string path_;
  Warn warn_;
  void* context_;
  PreferenceMedium* medium_;
  bool changed_ = false;  // since the last save
  bool lastSaveFailed_ = false;
  bool writable_ = true;
  int lockHandle_ = -1;
  std::vector<std::string> notices_;
};

}  // namespace platform
