// UTF-8 (the game's texts) to and from UTF-16 (the Windows API's).
#pragma once

#include <string>
#include <string_view>

namespace janken::win32 {

// The UTF-16 form of a UTF-8 text.
std::wstring wide(std::string_view utf8);

// The UTF-8 form of a UTF-16 text.
std::string narrow(std::wstring_view utf16);

}  // namespace janken::win32
