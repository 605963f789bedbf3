#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace quillora {

// Appends the byte as "%XX" (upper-case hexadecimal digits), as addresses write a byte
// that is no address character.
void appendPercentEncoded(std::string& out, uint8_t byte);

// Every "%XX" (two hexadecimal digits) becomes its byte; a '%' without two digits after it
// stays as it is, as browsers leave it.
std::string percentDecoded(std::string_view text);

}  // namespace quillora
