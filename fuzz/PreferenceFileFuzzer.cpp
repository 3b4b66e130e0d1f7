// The preference file's decoder and the store's loading of a file, on arbitrary bytes.
// The file store runs over an in-memory disk, so every input is a whole launch: read the
// file, set a corrupt one aside, write back what was readable, then save one more value.
// What must hold: decoding never crashes; what decodes encodes back to the same values;
// a good file is left untouched and silent; a corrupt one (a cut or altered file too) is
// copied aside byte for byte with exactly one warning; and the file on disk always parses
// to what the store holds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "platform/Preferences.h"

namespace {

using Values = std::map<std::string, int, std::less<>>;

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "preference file: %s\n", what);
  std::abort();
}

// Files as strings; every write succeeds.
struct MemoryDisk : platform::PreferenceMedium {
  std::map<std::string, std::string> files;

  Lock lock(const std::string&, int& handle) override {
    handle = -1;
    return Lock::Held;
  }
  void unlock(int) override {}
  Read read(const std::string& path, std::string& out) override {
    auto it = files.find(path);
    if (it == files.end()) return Read::Missing;
    out = it->second;
    return Read::Ok;
  }
  const char* replace(const std::string& path, std::string_view text) override {
    files[path] = text;
    return nullptr;
  }
  const char* setAside(const std::string& path, std::string_view text) override {
    return files.emplace(path, text).second ? nullptr : "open";
  }
};

struct Warnings {
  int count = 0;
  static void sink(void* self, std::string_view) { ++static_cast<Warnings*>(self)->count; }
};

Values onDisk(const MemoryDisk& disk, const std::string& path) {
  Values v;
  auto it = disk.files.find(path);
  if (it == disk.files.end()) broken("the file is gone");
  if (!platform::FilePreferenceStore::decode(it->second, v)) broken("the file on disk is corrupt");
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  Values decoded;
  const bool ok = platform::FilePreferenceStore::decode(text, decoded);
  Values back;
  if (!platform::FilePreferenceStore::decode(platform::FilePreferenceStore::encode(decoded), back))
    broken("the encoding of decoded values does not decode");
  if (back != decoded) broken("encode then decode changes the values");

  const std::string path = "data/prefs.txt";
  MemoryDisk disk;
  disk.files[path] = text;
  Warnings warnings;
  platform::FilePreferenceStore store(path, &Warnings::sink, &warnings, disk);
  if (store.values() != decoded) broken("the store holds other values than the file decodes to");
  if (ok) {
    if (warnings.count != 0) broken("a good file gave a warning");
    if (disk.files.size() != 1 || disk.files[path] != text) broken("a good file was rewritten");
  } else {
    if (warnings.count != 1) broken("a corrupt file did not give exactly one warning");
    if (disk.files[path + ".corrupt"] != text)
      broken("the corrupt file was not kept byte for byte");
    if (onDisk(disk, path) != decoded) broken("the readable values were not written back");
  }
  store.setInt("gold", 7);
  store.flush();
  if (store.lastSaveFailed()) broken("a save on a working disk failed");
  Values want = decoded;
  want["gold"] = 7;
  if (onDisk(disk, path) != want) broken("the saved file does not hold the values set");
  return 0;
}
