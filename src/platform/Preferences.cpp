#include "platform/Preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/Checksum.h"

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

// The file system -------------------------------------------------------------------------

namespace {
constexpr std::size_t kMaxFileSize = 1 << 20;  // a preferences file is a few hundred bytes
}

FileMedium::Read FileMedium::read(const std::string& path, std::string& out) {
  out.clear();
  // Without blocking: opening a FIFO for reading would otherwise wait for a writer forever.
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno == ENOENT ? Read::Missing : Read::Failed;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return Read::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Read::NotAFile;
  }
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

std::string FileMedium::resolve(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;  // a dangling link: saving replaces it
  std::string out(real);
  std::free(real);
  return out;
}

FileMedium::Lock FileMedium::lock(const std::string& path, int& handle) {
  handle = -1;
  // A lock file beside the preference file, since that file is replaced on every save. It
  // is never removed: removing it would let two copies lock two different files.
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return Lock::Unavailable;
  const std::string lockPath = path + ".lock";
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Lock::Unavailable;
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r == 0) {
    handle = fd;
    return Lock::Held;
  }
  const bool busy = errno == EWOULDBLOCK;
  ::close(fd);
  return busy ? Lock::Busy : Lock::Unavailable;
}

void FileMedium::unlock(int handle) {
  ::close(handle);  // releases the lock
}

int FileMedium::create(const std::string& path, bool exclusive) {
  int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (exclusive ? O_EXCL : 0);
  int fd;
  do fd = ::open(path.c_str(), flags, 0644);
  while (fd < 0 && errno == EINTR);
  return fd;
}

long FileMedium::write(int fd, const char* data, std::size_t size) {
  ssize_t n;
  do n = ::write(fd, data, size);
  while (n < 0 && errno == EINTR);
  return static_cast<long>(n);
}

bool FileMedium::sync(int fd) {
  return ::fsync(fd) == 0;
}
bool FileMedium::close(int fd) {
  return ::close(fd) == 0;
}
bool FileMedium::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}
bool FileMedium::syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}
bool FileMedium::remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

FileMedium& FileMedium::system() {
  static FileMedium disk;
  return disk;
}

const char* FileMedium::writeFile(const std::string& path, std::string_view text, bool exclusive) {
  int fd = create(path, exclusive);
  if (fd < 0) return "open";
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    long n = write(fd, p, left);
    if (n <= 0) {
      close(fd);
      return "write";
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (!sync(fd)) {
    close(fd);
    return "fsync";
  }
  if (!close(fd)) return "close";
  return nullptr;
}

const char* FileMedium::replace(const std::string& path, std::string_view text) {
  // Same folder as the file, so the rename is atomic: the file holds the old or the new set.
  // The name is this process's own and the file is created afresh, so no other writer can
  // have it open; one left under that name can only be from a save that died.
  const std::string tmp = path + ".tmp." + std::to_string(::getpid());
  remove(tmp);
  if (const char* failed = writeFile(tmp, text, true)) {
    remove(tmp);
    return failed;
  }
  if (!rename(tmp, path)) {
    remove(tmp);
    return "rename";
  }
  std::size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  return syncFolder(folder) ? nullptr : kFolderSync;
}

const char* FileMedium::setAside(const std::string& path, std::string_view text) {
  const char* failed = writeFile(path, text, true);
  if (failed && std::string_view(failed) != "open") remove(path);  // no part of a copy stays
  return failed;
}

// File store ------------------------------------------------------------------------------

namespace {

// The first line of every file this store writes, and the start of its last line, which
// carries the CRC-32 of everything before it in eight hex digits. A file that begins with
// the header must end with a matching end line; one without the header was written before
// there was any and is read line by line as it always was.
constexpr std::string_view kHeader = "# dragflick preferences\n";
constexpr std::string_view kEnd = "# end ";

std::string endLine(std::string_view before) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(crc32(before)));
  return std::string(kEnd) + digits;
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::string path, Warn warn, void* context)
    : FilePreferenceStore(std::move(path), warn, context, FileMedium::system()) {}

FilePreferenceStore::FilePreferenceStore(std::string path, Warn warn, void* context,
                                         PreferenceMedium& medium)
    : path_(medium.resolve(path)), warn_(warn), context_(context), medium_(&medium) {
  load();
}

FilePreferenceStore::~FilePreferenceStore() {
  flush();
  if (lockHandle_ >= 0) medium_->unlock(lockHandle_);
}

const std::vector<std::string>& PreferenceStore::playerNotices() const {
  static const std::vector<std::string> none;
  return none;
}

void FilePreferenceStore::tell(const char* notice) {
  for (const std::string& n : notices_)
    if (n == notice) return;
  notices_.emplace_back(notice);
}

void FilePreferenceStore::warn(std::string_view message) const {
  if (warn_)
    warn_(context_, message);
  else
    std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(message.size()), message.data());
}

void FilePreferenceStore::load() {
  // The lock comes before the read, so that the copy that writes never writes values older
  // than what another copy saved before it.
  const PreferenceMedium::Lock lock = medium_->lock(path_, lockHandle_);
  auto neverWrite = [&] {
    writable_ = false;
    tell(kNotSaved);
    if (lockHandle_ >= 0) medium_->unlock(lockHandle_);
    lockHandle_ = -1;
  };
  std::string text;
  const PreferenceMedium::Read read = medium_->read(path_, text);
  switch (read) {
    case PreferenceMedium::Read::Missing:
      break;  // first launch
    case PreferenceMedium::Read::NotAFile:
      neverWrite();
      warn("the preferences path " + path_ +
           " is not a regular file; progress is kept in memory only and nothing is written there");
      return;
    case PreferenceMedium::Read::Failed:
      neverWrite();
      warn("could not read the preferences file " + path_ +
           "; progress is kept in memory only and the file is left untouched");
      return;
    case PreferenceMedium::Read::Ok:
      break;
  }
  if (lock == PreferenceMedium::Lock::Busy) {
    neverWrite();
    warn("another copy of the game is using the preferences file " + path_ +
         "; this one reads it but keeps its own progress in memory only");
  }
  if (read == PreferenceMedium::Read::Missing || decode(text, values_)) return;
  if (!writable_) {
    warn("the preferences file " + path_ + " is corrupt; " + std::to_string(values_.size()) +
         " readable values are used and the file is left to the copy that writes it");
    return;
  }
  // Keep the original bytes for the player's sake, never over an earlier copy.
  std::string aside;
  const char* failed = "open";
  for (int i = 0; i < 100 && failed; ++i) {
    aside = path_ + ".corrupt" + (i ? "." + std::to_string(i) : std::string());
    failed = medium_->setAside(aside, text);
  }
  if (failed) {
    writable_ = false;
    tell(kNotSaved);
    warn("the preferences file " + path_ +
         " is corrupt and could not be copied aside; it is left untouched and " +
         std::to_string(values_.size()) + " readable values are used");
    return;
  }
  tell(kSetAside);
  warn("the preferences file " + path_ + " is corrupt; kept " + std::to_string(values_.size()) +
       " readable values, the original is saved as " + aside);
  if (!save()) tell(kNotSaved);  // a whole file again, so the next launch is quiet
}

bool FilePreferenceStore::save() {
  changed_ = false;
  if (!writable_) return false;
  const char* failed = medium_->replace(path_, encode(values_));
  if (!failed) return true;
  if (failed == PreferenceMedium::kFolderSync)
    warn("preferences saved to " + path_ + " but the folder could not be synced");
  else
    warn("could not save preferences to " + path_ + " (" + failed +
         " failed); the values stay in memory");
  return false;
}

void FilePreferenceStore::setInt(std::string_view key, int value) {
  if (!validKey(key)) {
    warn("preference key rejected: not 1-128 printable characters without '=' or '#'");
    return;
  }
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value && !lastSaveFailed_) return;  // on disk already
  MemoryPreferenceStore::setInt(key, value);
  changed_ = true;
}

void FilePreferenceStore::flush() {
  if (!changed_) return;
  lastSaveFailed_ = !save();
  if (lastSaveFailed_ && writable_) tell(kNotSaved);
}

bool FilePreferenceStore::validKey(std::string_view key) {
  if (key.empty() || key.size() > 128) return false;
  for (char c : key)
    if (c <= ' ' || c > '~' || c == '=' || c == '#') return false;
  return true;
}

std::string FilePreferenceStore::encode(const std::map<std::string, int, std::less<>>& values) {
  std::string out(kHeader);
  for (const auto& [k, v] : values) {
    if (!validKey(k)) continue;
    out += k;
    out += '=';
    out += std::to_string(v);
    out += '\n';
  }
  out += endLine(out);
  out += '\n';
  return out;
}

bool FilePreferenceStore::decode(std::string_view text,
                                 std::map<std::string, int, std::less<>>& out) {
  // No file is ever written empty or cut inside its first line.
  if (kHeader.substr(0, text.size()) == text) return false;
  const bool framed = text.substr(0, kHeader.size()) == kHeader;
  bool ok = true, sealed = false;
  std::string_view rest = framed ? text.substr(kHeader.size()) : text;
  while (!rest.empty()) {
    const std::size_t at = text.size() - rest.size();
    std::size_t nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
    if (line.substr(0, kEnd.size()) == kEnd) {
      // Without the header this is one of ours whose first line was damaged.
      sealed = framed && ok && rest.empty() && nl != std::string_view::npos &&
               line == endLine(text.substr(0, at));
      ok = sealed;
      continue;
    }
    if (framed && nl == std::string_view::npos) {
      ok = false;  // cut inside its last line: the value may be short of digits
      continue;
    }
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
  return ok && (!framed || sealed);
}

}  // namespace platform
