#include "common/platform/output.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// What a child process that writes the pieces through out_hold and
// out_close sends down a pipe, and its status.
std::string written_through_pipe(const std::vector<std::string>& pieces, int* status) {
  out_flush();  // nothing held may be sent twice, by the child and by this process
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    dup2(fds[1], STDOUT_FILENO);
    close(fds[1]);
    out_capture(nullptr);
    for (const std::string& piece : pieces) out_hold(piece.data(), piece.size());
    _exit(out_close("test"));
  }
  close(fds[1]);
  std::string got;
  char buf[65536];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  waitpid(child, status, 0);
  return got;
}

TEST(HeldOutput, EveryByteGoesOutOnceAndInOrder) {
  // Pieces on both sides of any buffer's size, and far larger than one.
  std::vector<std::string> pieces;
  std::string expected;
  int next = 0;
  for (size_t size : {1, 7, 4095, 4096, 4097, 16383, 16384, 16385, 65535, 200000, 3, 1}) {
    std::string piece;
    for (size_t i = 0; i < size; ++i) piece.push_back(static_cast<char>('a' + next++ % 26));
    pieces.push_back(piece);
    expected += piece;
  }
  int status = -1;
  std::string got = written_through_pipe(pieces, &status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
}

}  // namespace
