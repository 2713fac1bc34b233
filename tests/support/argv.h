// A command line for a main function, built from words.
#ifndef DAVO_TESTS_SUPPORT_ARGV_H
#define DAVO_TESTS_SUPPORT_ARGV_H

#include <string>
#include <utility>
#include <vector>

// The words and their argv, null-terminated; the callee may change the
// pointers, as a main function may.
class Argv {
 public:
  explicit Argv(std::vector<std::string> words) : words_(std::move(words)) {
    for (std::string& word : words_) pointers_.push_back(&word[0]);
    pointers_.push_back(nullptr);
  }
  Argv(const Argv&) = delete;
  Argv& operator=(const Argv&) = delete;
  int argc() const { return static_cast<int>(words_.size()); }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> pointers_;
};

#endif
