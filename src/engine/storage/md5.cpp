/*
 * Hashes the bytes in one call; the returned string copies the stack buffer.
 */
#include "engine/storage/md5.h"

#include <md5.h>

namespace kk {

std::string Md5Hex(std::string_view bytes) {
  char digits[MD5_DIGEST_STRING_LENGTH];
  return MD5Data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), digits);
}

}  // namespace kk
