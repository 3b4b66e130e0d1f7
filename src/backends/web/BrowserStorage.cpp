#include "backends/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
// Items are JavaScript strings, any sequence of 16-bit units (a NUL, a byte-order mark, a
// lone surrogate); the store works on bytes. They cross as generalized UTF-8, which keeps
// every unit: a lone surrogate is written as its three bytes, a pair as four. What the store
// reads it can write back exactly, so a damaged item is set aside as it was.
EM_JS(void, df_storage_codec, (), {
  if (Module.storageText) return;
  Module.storageBytes = (v) => {
    const out = [];
    for (let i = 0; i < v.length; ++i) {
      let c = v.charCodeAt(i);
      const next = v.charCodeAt(i + 1);
      if (c >= 0xd800 && c < 0xdc00 && next >= 0xdc00 && next < 0xe000) c = 0x10000 + ((c - 0xd800) << 10) + (next - 0xdc00), ++i;
      if (c < 0x80) out.push(c);
      else if (c < 0x800) out.push(0xc0 | (c >> 6), 0x80 | (c & 63));
      else if (c < 0x10000) out.push(0xe0 | (c >> 12), 0x80 | ((c >> 6) & 63), 0x80 | (c & 63));
      else out.push(0xf0 | (c >> 18), 0x80 | ((c >> 12) & 63), 0x80 | ((c >> 6) & 63), 0x80 | (c & 63));
    }
    return out;
  };
  Module.storageText = (p, n) => {
    const units = [];
    for (let i = p; i < p + n;) {
      const b = HEAPU8[i];
      const k = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
      let c = k === 1 ? b : b & (0xff >> (k + 1));
      for (let j = 1; j < k; ++j) c = (c << 6) | (HEAPU8[i + j] & 63);
      i += k;
      if (c >= 0x10000) units.push(0xd800 + ((c - 0x10000) >> 10), 0xdc00 + ((c - 0x10000) & 1023));
      else units.push(c);
    }
    let s = "";
    for (let i = 0; i < units.length; i += 4096) s += String.fromCharCode.apply(null, units.slice(i, i + 4096));
    return s;
  };
});
// -1: no such item; -2: storage cannot be read. Otherwise the item, copied into `out`
// (a buffer the caller frees) and its length in bytes. An item longer than any save could
// be is read cut to `limit` units: that much is what can be kept of it.
EM_JS(int, df_storage_get, (const char* key, int limit, char** out), {
  let v;
  try { v = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { return -2; }
  if (v === null) return -1;
  if (v.length > limit) {
    console.warn('dragflick: the stored item ' + UTF8ToString(key) + ' is ' + v.length +
                 ' characters long, more than a save can be; only its first ' + limit + ' are kept');
    v = v.slice(0, limit);
  }
  const bytes = Module.storageBytes(v);
  const p = _malloc(bytes.length + 1);
  HEAPU8.set(bytes, p);
  HEAP32[out >> 2] = p;
  return bytes.length;
});
// 1 stored. A copy set aside goes only where no item is yet, and when it does not fit it is
// cut (to a quarter, and again) until it does: 2 then. 0 refused (or the name taken).
EM_JS(int, df_storage_set, (const char* key, const char* value, int size, int aside), {
  const k = UTF8ToString(key);
  try { if (aside && window.localStorage.getItem(k) !== null) return 0; } catch (e) { return 0; }
  let v = Module.storageText(value, size);
  for (let cut = false; ; cut = true) {
    try {
      window.localStorage.setItem(k, v);
      if (cut) console.warn('dragflick: ' + k + ' did not fit whole; its first ' + v.length + ' characters are kept');
      return cut ? 2 : 1;
    } catch (e) {
      if (!aside || v.length === 0) break;
      v = v.slice(0, Math.floor(v.length / 4));
    }
  }
  return 0;
});
EM_JS(int, df_storage_saves, (), { return Module.page.saves() ? 1 : 0; });
// clang-format on

namespace web {

using Read = platform::PreferenceMedium::Read;

Read LocalStorage::read(const std::string& item, std::string& out) {
  df_storage_codec();
  char* text = nullptr;
  const int n = df_storage_get(item.c_str(), kLongestItem, &text);
  if (n == -1) return Read::Missing;
  if (n < 0) return Read::Failed;
  out.assign(text, std::size_t(n));
  std::free(text);
  return Read::Ok;
}

LocalStorage::Lock LocalStorage::lock(const std::string&, int& handle) {
  handle = -1;
  if (refused_ || !df_storage_saves()) return Lock::Unavailable;
  handle = 0;
  return Lock::Held;
}

const char* LocalStorage::replace(const std::string& item, std::string_view text) {
  // Only while this tab is the one that saves (a lease can run out).
  if (refused_ || !df_storage_saves()) return "setItem";
  df_storage_codec();
  return df_storage_set(item.c_str(), text.data(), int(text.size()), 0) ? nullptr : "setItem";
}

const char* LocalStorage::setAside(const std::string& item, std::string_view text) {
  // What does not fit of a damaged item is cut rather than left in the way of the next good
  // save.
  if (refused_ || !df_storage_saves()) return "setItem";
  df_storage_codec();
  return df_storage_set(item.c_str(), text.data(), int(text.size()), 1) ? nullptr : "setItem";
}

}  // namespace web
