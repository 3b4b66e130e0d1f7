#pragma once
// The page's one font: DejaVu Sans Bold cut down at build time to the characters the
// renderer draws, compiled into the program (a browser has no system font file to read).
#include <span>

namespace web {

std::span<const unsigned char> pageFont();

}  // namespace web
