#pragma once
// CRC-32 (the zlib polynomial), for files and links that must know when they were cut or
// altered.
#include <cstdint>
#include <string_view>

namespace platform {

inline std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

}  // namespace platform
