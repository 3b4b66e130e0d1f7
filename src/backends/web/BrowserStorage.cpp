/*
 * Carries out the preference store's file calls on localStorage items. create() hands out a number
 * for a buffer in open_, write() appends to it, and nothing reaches the browser before close(), so
 * a full or blocked storage shows up there and not in write(). Once refused_ is set, lock(),
 * create(), close() and rename() fail, while reads still work.
 */
#include "backends/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
// -1: no such item; -2: storage cannot be read. Otherwise the item, copied into `out`
// (a buffer the caller frees) and its length in bytes.
EM_JS(int, df_storage_get, (const char* key, char** out), {
  let v;
  try { v = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { return -2; }
  if (v === null) return -1;
  const n = lengthBytesUTF8(v);
  const p = _malloc(n + 1);
  stringToUTF8(v, p, n + 1);
  HEAP32[out >> 2] = p;
  return n;
});
// Storage that throws counts as holding the item, so an exclusive create() fails rather than
// replace something it could not see.
EM_JS(int, df_storage_has, (const char* key), {
  try { return window.localStorage.getItem(UTF8ToString(key)) === null ? 0 : 1; } catch (e) { return 1; }
});
EM_JS(int, df_storage_set, (const char* key, const char* value), {
  try { window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); return 1; }
  catch (e) { return 0; }
});
EM_JS(int, df_storage_remove, (const char* key), {
  try { window.localStorage.removeItem(UTF8ToString(key)); return 1; } catch (e) { return 0; }
});
EM_JS(int, df_storage_locked, (), { return Module.page.holdsLock ? 1 : 0; });
// clang-format on

namespace web {

using Read = platform::PreferenceFileIo::Read;

Read LocalStorageIo::readAll(const std::string& path, std::string& out) {
  char* text = nullptr;
  const int n = df_storage_get(path.c_str(), &text);
  if (n == -1) return Read::Missing;
  if (n < 0) return Read::Failed;
  out.assign(text, std::size_t(n));
  // An empty item gives n = 0 but still a one-byte buffer, so it is freed too.
  std::free(text);
  return Read::Ok;
}

LocalStorageIo::Lock LocalStorageIo::lock(const std::string&, int& handle) {
  handle = -1;
  if (refused_ || !df_storage_locked()) return Lock::Unavailable;
  handle = 0;
  return Lock::Held;
}

int LocalStorageIo::create(const std::string& path, bool exclusive) {
  if (refused_ || (exclusive && df_storage_has(path.c_str()))) return -1;
  // Numbers are not reused: a file opened after 1 is closed gets 2.
  open_[next_] = {path, {}};
  return next_++;
}

long LocalStorageIo::write(int fd, const char* data, std::size_t size) {
  auto it = open_.find(fd);
  if (it == open_.end()) return -1;
  it->second.data.append(data, size);
  return long(size);
}

bool LocalStorageIo::sync(int fd) {
  // Flushes nothing: the data stays in memory until close().
  return open_.count(fd) != 0;
}

bool LocalStorageIo::close(int fd) {
  auto it = open_.find(fd);
  if (it == open_.end()) return false;
  // Items hold text: a value with a NUL could not be stored as it stands.
  const bool ok = !refused_ && it->second.data.find('\0') == std::string::npos &&
                  df_storage_set(it->second.path.c_str(), it->second.data.c_str());
  // The entry goes even when storing failed, so a second close() of the same number returns false.
  open_.erase(it);
  return ok;
}

bool LocalStorageIo::rename(const std::string& from, const std::string& to) {
  std::string text;
  if (refused_ || readAll(from, text) != Read::Ok) return false;
  // Written before `from` is removed: if the browser refuses, both items stay as they were.
  if (!df_storage_set(to.c_str(), text.c_str())) return false;
  df_storage_remove(from.c_str());
  return true;
}

bool LocalStorageIo::syncFolder(const std::string&) {
  return true;
}

bool LocalStorageIo::remove(const std::string& path) {
  return df_storage_remove(path.c_str()) != 0;
}

}  // namespace web
