#pragma once
// Where the page keeps the seven preferences: the browser's localStorage, behind the same
// file store the window uses on disk. A "file" is one localStorage item, written with one
// setItem, which the browser applies whole or not at all; the store's write-then-rename
// becomes two such writes, so the saved item always holds the old or the new set. A refused
// write (quota, private mode, storage switched off) fails that step: the store warns once
// and keeps the values in memory, and the game goes on.
//
// Two tabs never play at once (the shell takes a Web Lock before it starts the program, and
// a tab that hands the game over stops writing), so neither can undo what the other saved.
#include <map>
#include <string>

#include "platform/Preferences.h"

namespace web {

class LocalStorageIo : public platform::PreferenceFileIo {
 public:
  Read readAll(const std::string& path, std::string& out) override;
  std::string resolve(const std::string& path) override { return path; }
  // Held while the page holds the game's Web Lock (one tab plays at a time); where the
  // browser has no Web Locks there is no lock to be had.
  Lock lock(const std::string& path, int& handle) override;
  void unlock(int) override {}
  int create(const std::string& path, bool exclusive) override;
  long write(int fd, const char* data, std::size_t size) override;
  bool sync(int fd) override;
  bool close(int fd) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool syncFolder(const std::string& folder) override;
  bool remove(const std::string& path) override;
  // Every later write is refused (the game was taken over by another tab).
  void refuseWrites() { refused_ = true; }

 private:
  struct Open {
    std::string path, data;
  };
  std::map<int, Open> open_;
  int next_ = 1;
  bool refused_ = false;
};

class BrowserStorage {
 public:
  static constexpr const char* kPreferencesItem = "dragflick.prefs";
  platform::PreferenceFileIo& io() { return io_; }
  void stopSaving() { io_.refuseWrites(); }

 private:
  LocalStorageIo io_;
};

}  // namespace web
