#pragma once
// Integer preferences by string key. The file store is crash-safe: every write goes to a
// temporary file that is flushed and renamed over the old one, so the file on disk always
// holds either the old or the new set of values.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Engine;

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual bool hasKey(std::string_view key) const = 0;
  virtual int getInt(std::string_view key, int fallback = 0) const = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  // Reported as "pref" events by the engine wrapper below.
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
// step fail. POSIX-like: descriptors, -1 / false on failure.
class PreferenceFileIo {
 public:
  enum class Read { Ok, Missing, Failed };
  virtual ~PreferenceFileIo() = default;
  virtual Read readAll(const std::string& path, std::string& out);
  virtual int create(const std::string& path, bool exclusive);     // write-only, truncated
  virtual long write(int fd, const char* data, std::size_t size);  // bytes written or -1
  virtual bool sync(int fd);
  virtual bool close(int fd);
  virtual bool rename(const std::string& from, const std::string& to);
  virtual bool syncFolder(const std::string& folder);
  virtual bool remove(const std::string& path);
  static PreferenceFileIo& system();  // the real file system
};

// Text file of "key=value" lines. A missing file is an empty store; a corrupt file is
// reported once as a warning through `warn`, copied aside to "<path>.corrupt" (never over
// an earlier copy) and the lines that do parse are kept. A failed write logs a warning,
// keeps the value in memory and leaves the last good file in place.
class FilePreferenceStore : public MemoryPreferenceStore {
 public:
  using Warn = void (*)(void* context, std::string_view message);
  explicit FilePreferenceStore(std::string path, Warn warn = nullptr, void* context = nullptr);
  FilePreferenceStore(std::string path, Warn warn, void* context, PreferenceFileIo& io);
  void setInt(std::string_view key, int value) override;
  const std::string& path() const { return path_; }
  bool lastSaveFailed() const { return lastSaveFailed_; }
  // False when the file exists but could not be read: it is then never overwritten.
  bool writable() const { return writable_; }

  // Encoding shared with tools and fuzzers; decode returns false on any malformed line.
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
  std::string path_;
  Warn warn_;
  void* context_;
  PreferenceFileIo* io_;
  bool lastSaveFailed_ = false;
  bool writable_ = true;
};

}  // namespace platform
