#pragma once
// Where the page keeps the seven preferences: the browser's localStorage, behind the same
// file store the window uses on disk. A "file" is one localStorage item, replaced with one
// setItem, which the browser applies whole or not at all, so the saved item always holds
// the old or the new set. A refused write (quota, private mode, storage switched off) fails
// that save: the store warns once and keeps the values in memory, and the game goes on.
//
// An item holds any text; the store reads and writes it unit for unit (a NUL, a byte-order
// mark, a lone surrogate), so a damaged one is set aside as it was. One longer than any save
// (kLongestItem) is read cut to that length, and a copy set aside that the quota refuses is
// cut until it fits: a damaged item never stands in the way of the next good save. A refused
// write, and an item set aside, give the player a short notice once (the shell's).
//
// Two tabs never play at once (the shell holds a Web Lock, or a lease in localStorage where
// there are none, before it starts the program, and a tab that hands the game over stops
// writing), so neither can undo what the other saved.
#include <string>
#include <string_view>

#include "platform/Preferences.h"

namespace web {

class LocalStorage : public platform::PreferenceMedium {
 public:
  Read read(const std::string& item, std::string& out) override;
  const char* replace(const std::string& item, std::string_view text) override;
  const char* setAside(const std::string& item, std::string_view text) override;
  // Held while the page is the tab that saves (one tab plays at a time).
  Lock lock(const std::string& item, int& handle) override;
  void unlock(int) override {}
  // Every later write is refused (the game was taken over by another tab).
  void refuseWrites() { refused_ = true; }

 private:
  // A save is a few hundred bytes; anything past this is not one.
  static constexpr int kLongestItem = 1 << 16;
  bool refused_ = false;
};

class BrowserStorage {
 public:
  static constexpr const char* kPreferencesItem = "dragflick.prefs";
  static constexpr const char* kSettingsItem = "dragflick.settings";  // the device's own
  // The daily challenge's history: an item of its own, the seven preferences untouched.
  static constexpr const char* kDailyItem = "dragflick.daily";
  platform::PreferenceMedium& io() { return storage_; }
  void stopSaving() { storage_.refuseWrites(); }

 private:
  LocalStorage storage_;
};

}  // namespace web
