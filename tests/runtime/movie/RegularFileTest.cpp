/*
 * Checks that a path yields its bytes only when it names a regular file within the given limit,
 * and otherwise an error text and no bytes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <fstream>

#include "runtime/movie/RegularFile.h"

namespace {

TEST(RegularFile, ReadsARegularFileWithinItsLimitAndRefusesAnythingElse) {
  QTemporaryDir dir;
  const std::string folder = dir.path().toStdString();
  const std::string file = folder + "/ten";
  std::ofstream(file) << "0123456789";
  const std::string fifo = folder + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

  // The limit is inclusive: ten bytes pass with a limit of 10 and are refused below with 9.
  const auto read = rt::RegularFile::read(file, 10);
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), "0123456789");
  std::ofstream(folder + "/empty").flush();
  const auto empty = rt::RegularFile::read(folder + "/empty", 10);
  // An empty file is a success, so callers must tell failure by the error text and not by missing
  // bytes.
  EXPECT_EQ(empty.error, "");
  EXPECT_TRUE(empty.bytes.empty());

  const struct {
    std::string path;
    size_t limit;
    std::string error;
  } refused[] = {
      {file, 9, file + " is larger than 9 bytes"},
      {fifo, 10, fifo + " is not a regular file"},  // a FIFO with no writer: no wait
      {folder, 10, folder + " is not a regular file"},
      {"/dev/zero", size_t(1) << 20, "/dev/zero is not a regular file"},
      {folder + "/missing", 10, "cannot open " + folder + "/missing: No such file or directory"},
  };
  for (const auto& c : refused) {
    const auto r = rt::RegularFile::read(c.path, c.limit);
    EXPECT_EQ(r.error, c.error);
    EXPECT_TRUE(r.bytes.empty()) << c.path;
  }
}

}  // namespace
