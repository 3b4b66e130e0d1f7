#include "platform/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>

namespace platform {

// Memory store --------------------------------------------------------------------------

bool MemoryPreferenceStore::hasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

int MemoryPreferenceStore::getInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void MemoryPreferenceStore::setInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it != values_.end())
    it->second = value;
  else
    values_.emplace(std::string(key), value);
}

// File operations -------------------------------------------------------------------------

namespace {
constexpr std::size_t kMaxFileSize = 1 << 20;  // a preferences file is a few hundred bytes
}

PreferenceFileIo::Read PreferenceFileIo::readAll(const std::string& path, std::string& out) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Read::Missing : Read::Failed;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || out.size() + static_cast<std::size_t>(n) > kMaxFileSize) {
      ::close(fd);
      return Read::Failed;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return Read::Ok;
}

int PreferenceFileIo::create(const std::string& path, bool exclusive) {
  int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (exclusive ? O_EXCL : 0);
  int fd;
  do fd = ::open(path.c_str(), flags, 0644);
  while (fd < 0 && errno == EINTR);
  return fd;
}

long PreferenceFileIo::write(int fd, const char* data, std::size_t size) {
  ssize_t n;
  do n = ::write(fd, data, size);
  while (n < 0 && errno == EINTR);
  return static_cast<long>(n);
}

bool PreferenceFileIo::sync(int fd) {
  return ::fsync(fd) == 0;
}
bool PreferenceFileIo::close(int fd) {
  return ::close(fd) == 0;
}
bool PreferenceFileIo::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}
bool PreferenceFileIo::syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}
bool PreferenceFileIo::remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

PreferenceFileIo& PreferenceFileIo::system() {
  static PreferenceFileIo io;
  return io;
}

// File store ------------------------------------------------------------------------------

FilePreferenceStore::FilePreferenceStore(std::string path, Warn warn, void* context)
    : FilePreferenceStore(std::move(path), warn, context, PreferenceFileIo::system()) {}

FilePreferenceStore::FilePreferenceStore(std::string path, Warn warn, void* context,
                                         PreferenceFileIo& io)
    : path_(std::move(path)), warn_(warn), context_(context), io_(&io) {
  load();
}

void FilePreferenceStore::warn(std::string_view message) const {
  if (warn_)
    warn_(context_, message);
  else
    std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(message.size()), message.data());
}

void FilePreferenceStore::load() {
  std::string text;
  switch (io_->readAll(path_, text)) {
    case PreferenceFileIo::Read::Missing:
      return;  // first launch
    case PreferenceFileIo::Read::Failed:
      writable_ = false;
      warn("could not read the preferences file " + path_ +
           "; progress is kept in memory only and the file is left untouched");
      return;
    case PreferenceFileIo::Read::Ok:
      break;
  }
  if (decode(text, values_)) return;
  // Keep the original bytes for the player's sake, never over an earlier copy.
  std::string aside;
  const char* failed = "open";
  for (int i = 0; i < 100 && failed; ++i) {
    aside = path_ + ".corrupt" + (i ? "." + std::to_string(i) : std::string());
    failed = writeFile(aside, text, true);
    if (failed && std::string_view(failed) != "open") io_->remove(aside);
  }
  if (failed) {
    writable_ = false;
    warn("the preferences file " + path_ +
         " is corrupt and could not be copied aside; it is left untouched and " +
         std::to_string(values_.size()) + " readable values are used");
    return;
  }
  warn("the preferences file " + path_ + " is corrupt; kept " + std::to_string(values_.size()) +
       " readable values, the original is saved as " + aside);
  if (!values_.empty()) save();
}

const char* FilePreferenceStore::writeFile(const std::string& path, const std::string& data,
                                           bool exclusive) {
  int fd = io_->create(path, exclusive);
  if (fd < 0) return "open";
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    long n = io_->write(fd, p, left);
    if (n <= 0) {
      io_->close(fd);
      return "write";
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (!io_->sync(fd)) {
    io_->close(fd);
    return "fsync";
  }
  if (!io_->close(fd)) return "close";
  return nullptr;
}

bool FilePreferenceStore::save() {
  if (!writable_) return false;
  // Same folder as the file, so the rename is atomic: the file holds the old or the new set.
  const std::string tmp = path_ + ".tmp";
  if (const char* failed = writeFile(tmp, encode(values_), false)) {
    io_->remove(tmp);
    warn("could not save preferences to " + path_ + " (" + failed +
         " failed); the values stay in memory");
    return false;
  }
  if (!io_->rename(tmp, path_)) {
    io_->remove(tmp);
    warn("could not save preferences to " + path_ + " (rename failed); the values stay in memory");
    return false;
  }
  std::size_t slash = path_.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash);
  if (!io_->syncFolder(folder)) {
    warn("preferences saved to " + path_ + " but the folder could not be synced");
    return false;
  }
  return true;
}

void FilePreferenceStore::setInt(std::string_view key, int value) {
  if (!validKey(key)) {
    warn("preference key rejected: not 1-128 printable characters without '=' or '#'");
    return;
  }
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value && !lastSaveFailed_) return;  // on disk already
  MemoryPreferenceStore::setInt(key, value);
  lastSaveFailed_ = !save();
}

bool FilePreferenceStore::validKey(std::string_view key) {
  if (key.empty() || key.size() > 128) return false;
  for (char c : key)
    if (c <= ' ' || c > '~' || c == '=' || c == '#') return false;
  return true;
}

std::string FilePreferenceStore::encode(const std::map<std::string, int, std::less<>>& values) {
  std::string out;
  for (const auto& [k, v] : values) {
    if (!validKey(k)) continue;
    out += k;
    out += '=';
    out += std::to_string(v);
    out += '\n';
  }
  return out;
}

bool FilePreferenceStore::decode(std::string_view text,
                                 std::map<std::string, int, std::less<>>& out) {
  bool ok = true;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      ok = false;
      continue;
    }
    std::string_view key = line.substr(0, eq), digits = line.substr(eq + 1);
    int value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (!validKey(key) || digits.empty() || ec != std::errc() ||
        ptr != digits.data() + digits.size()) {
      ok = false;
      continue;
    }
    auto it = out.find(key);
    if (it != out.end())
      it->second = value;
    else
      out.emplace(std::string(key), value);
  }
  return ok;
}

}  // namespace platform
