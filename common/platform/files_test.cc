/*
 * Checks file_attributes and file_readable against a real temporary directory holding a one-byte
 * file, made anew for each test.
 */
#include "common/platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/program_run.h"

namespace {

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = make_temp_dir();
    file_ = dir_ + "/LOG.TEL";
    write_file(file_, "x");
  }
  std::string dir_, file_;
};

TEST_F(FileTest, AttributesTellMissingPathsFilesAndDirectories) {
  // The path below a file fails with ENOTDIR rather than ENOENT, and must still count as not
  // found.
  for (const std::string& missing : {dir_ + "/none", dir_ + "/no/such/file", file_ + "/below-a-file", std::string()})
    EXPECT_EQ(file_attributes(missing.c_str()), kFileNotFound) << missing;
  EXPECT_LT(file_attributes(file_.c_str()), kFileNotFound);
  EXPECT_EQ(file_attributes(file_.c_str()) & kAttrDirectory, 0u);
  EXPECT_NE(file_attributes(dir_.c_str()) & kAttrDirectory, 0u);
  EXPECT_LT(file_attributes(dir_.c_str()), kFileNotFound);
}

TEST_F(FileTest, ReadableMeansAFileThatOpens) {
  EXPECT_TRUE(file_readable(file_.c_str()));
  // Opening a directory read-only succeeds on POSIX, so a successful open alone cannot be the
  // answer here.
  EXPECT_FALSE(file_readable(dir_.c_str()));
  EXPECT_FALSE(file_readable((dir_ + "/none").c_str()));
  ASSERT_EQ(chmod(file_.c_str(), 0), 0);
  if (geteuid() == 0) GTEST_SKIP() << "root opens a file of mode 000, so its refusal cannot be seen";
  EXPECT_FALSE(file_readable(file_.c_str()));
}

}  // namespace
