/*
 * Rewrites a store link in either of two spellings to one https form. The answer is rebuilt from
 * the constant page prefix plus a checked identifier, and whatever fails the check becomes an
 * empty string.
 */
#include "backends/interactive/StoreLink.h"

namespace interactive {

namespace {

constexpr std::string_view kStoreScheme = "market://details?id=";
constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";

// A package identifier: letters, digits, '.' and '_' only, so the link carries nothing else.
bool isPackageId(std::string_view id) {
  // A bare prefix leaves an empty id and is refused here.
  if (id.empty() || id.size() > 200) return false;
  for (char c : id)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
          c == '_'))
      return false;
  return true;
}

}  // namespace

std::string browserLink(std::string_view url) {
  for (std::string_view prefix : {kStoreScheme, kStorePage})
    if (url.starts_with(prefix) && isPackageId(url.substr(prefix.size())))
      return std::string(kStorePage) + std::string(url.substr(prefix.size()));
  return {};
}

}  // namespace interactive
