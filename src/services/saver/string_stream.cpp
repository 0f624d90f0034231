/*
 * Wraps one text in a fixed header, a length and an end byte, and takes it out again. The header
 * and the length coding serve both directions, so they must change together, and streams written
 * before such a change no longer read. The reader gives none at the first part that does not fit.
 */
#include "services/saver/string_stream.h"

#include <cstdint>

namespace kk {
namespace {

using namespace std::string_view_literals;

// The sv suffix keeps the zero bytes. Without it the view would stop at the first byte and be
// empty.
constexpr std::string_view kOpening =
    "\x00"                 // stream header record
    "\x01\x00\x00\x00"     // root object id
    "\xFF\xFF\xFF\xFF"     // header id
    "\x01\x00\x00\x00"     // major version
    "\x00\x00\x00\x00"     // minor version
    "\x06"                 // string object record
    "\x01\x00\x00\x00"sv;  // its object id
constexpr char kEndRecord = 0x0B;

// A length is written seven bits a byte, lowest first.
constexpr int kLengthBits = 7;
constexpr unsigned kMoreFollows = 1u << kLengthBits;
constexpr int kMaxLengthBytes = 5;

std::optional<std::uint64_t> TakeLength(std::string_view& bytes) {
  std::uint64_t length = 0;
  for (int i = 0; i < kMaxLengthBytes && !bytes.empty(); ++i) {
    const std::uint64_t byte = static_cast<unsigned char>(bytes.front());
    bytes.remove_prefix(1);
    // For 300 the bytes are AC 02: 0xAC gives 44 and says more follows, 2 shifted by 7 gives 256.
    length |= (byte % kMoreFollows) << (i * kLengthBits);
    if (byte < kMoreFollows) return length;
  }
  return std::nullopt;
}

}  // namespace

std::string WriteStringStream(std::string_view text) {
  std::string bytes(kOpening);
  std::size_t length = text.size();
  for (; length >= kMoreFollows; length >>= kLengthBits) bytes += static_cast<char>(length | kMoreFollows);
  bytes += static_cast<char>(length);
  bytes += text;
  bytes += kEndRecord;
  return bytes;
}

std::optional<std::string_view> ReadStringStream(std::string_view bytes) {
  if (!bytes.starts_with(kOpening)) return std::nullopt;
  bytes.remove_prefix(kOpening.size());
  const auto length = TakeLength(bytes);
  // The length must be below what remains, so that the end byte can be indexed.
  if (!length || *length >= bytes.size() || bytes[*length] != kEndRecord) return std::nullopt;
  return bytes.substr(0, *length);
}

}  // namespace kk
