#pragma once
// Integer preferences by string key. The file store is crash-safe: every write goes to a
// temporary file that is flushed and renamed over the old one, so the file on disk always
// holds either the old or the new set of values.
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

// Text file of "key=value" lines. A missing file is an empty store; a corrupt file is
// reported once as a warning through `warn` and the lines that do parse are kept.
class FilePreferenceStore : public MemoryPreferenceStore {
 public:
  using Warn = void (*)(void* context, std::string_view message);
  explicit FilePreferenceStore(std::string path, Warn warn = nullptr, void* context = nullptr);
  void setInt(std::string_view key, int value) override;
  const std::string& path() const { return path_; }
  bool lastSaveFailed() const { return lastSaveFailed_; }

  // Encoding shared with tools and fuzzers; decode returns false on any malformed line.
  static std::string encode(const std::map<std::string, int, std::less<>>& values);
  static bool decode(std::string_view text, std::map<std::string, int, std::less<>>& out);

 private:
  bool save();
  std::string path_;
  Warn warn_;
  void* context_;
  bool lastSaveFailed_ = false;
};

}  // namespace platform
