#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kk::playtest {

/// The words of one script line, read from left to right. Double quotes keep blanks within a word,
/// and '#' starts a comment. Whatever does not fit throws std::invalid_argument.
class Words {
 public:
  explicit Words(std::string_view line);

  bool empty() const { return next_ == words_.size(); }
  bool NextIsQuoted() const { return !empty() && words_[next_].quoted; }

  std::string Text();
  float Number();
  int Integer();
  /// Throws if a word is left over.
  void End() const;

 private:
  struct Word {
    std::string text;
    bool quoted;
  };

  std::vector<Word> words_;
  std::size_t next_ = 0;
};

}  // namespace kk::playtest
