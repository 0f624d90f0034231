/*
 * Cuts a whole script line into words at once, then hands them out through a cursor that Text, and
 * through it Number and Integer, moves on by one, so a malformed number still uses up its word.
 */
#include "playtest/words.h"

#include "app/parse_number.h"

namespace kk::playtest {
namespace {

constexpr std::string_view kBlanks = " \t\r";

template <class T>
T Parse(const std::string& text, const char* expected) {
  if (const std::optional<T> value = ParseNumber<T>(text)) return *value;
  throw std::invalid_argument("expected " + std::string(expected) + ", not \"" + text + '"');
}

}  // namespace

Words::Words(std::string_view line) {
  std::size_t at = 0;
  while ((at = line.find_first_not_of(kBlanks, at)) != line.npos && line[at] != '#') {
    const bool quoted = line[at] == '"';
    const std::size_t begin = at + quoted;
    const std::size_t end = line.find_first_of(quoted ? "\"" : kBlanks, begin);
    if (quoted && end == line.npos) throw std::invalid_argument("a quote is not closed");
    words_.push_back({std::string(line.substr(begin, end - begin)), quoted});
    // An unquoted last word leaves `end` at npos, from which the next search finds nothing and
    // stops the loop. A quoted word steps past its closing quote as well.
    at = end + quoted;
  }
}

std::string Words::Text() {
  if (empty()) throw std::invalid_argument("too few arguments");
  return words_[next_++].text;
}

float Words::Number() { return Parse<float>(Text(), "a number"); }

int Words::Integer() { return Parse<int>(Text(), "a whole number"); }

void Words::End() const {
  if (!empty()) throw std::invalid_argument("unexpected \"" + words_[next_].text + '"');
}

}  // namespace kk::playtest
