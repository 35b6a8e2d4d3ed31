// Where the saved records go, from the environment as the XDG rules read it: never under
// the current folder, never at the root for want of a HOME.

#include <gtest/gtest.h>

#include "runtime/storage/RecordsFolder.h"

namespace rt {
namespace {

TEST(RecordsFolderTest, FollowsTheXdgRules) {
  using S = std::optional<std::string>;
  struct Case {
    S xdgDataHome, home, accountHome;
    S folder;
  };
  const S none;
  const std::vector<Case> cases = {
      {"/x/data", "/home/a", "/home/p", "/x/data/varnholt/shared"},
      {"/x/data/", "/home/a", none, "/x/data/varnholt/shared"},
      {none, "/home/a", "/home/p", "/home/a/.local/share/varnholt/shared"},
      {"", "/home/a", none, "/home/a/.local/share/varnholt/shared"},
      {"data", "/home/a/", none, "/home/a/.local/share/varnholt/shared"},  // relative: ignored
      {none, none, "/home/p", "/home/p/.local/share/varnholt/shared"},
      {none, "", "/home/p", "/home/p/.local/share/varnholt/shared"},
      {"rel", "home", "/home/p", "/home/p/.local/share/varnholt/shared"},
      {none, "/", none, "/.local/share/varnholt/shared"},
      {none, none, none, none},
      {"", "", "", none},
      {"data", "home", "p", none},
  };
  for (const Case& c : cases) {
    const auto folder = RecordsFolder::resolve({c.xdgDataHome, c.home, c.accountHome});
    EXPECT_EQ(folder, c.folder) << c.xdgDataHome.value_or("-") << " " << c.home.value_or("-") << " "
                                << c.accountHome.value_or("-");
  }
}

TEST(RecordsFolderTest, TheAccountsHomeComesFromThePasswordDatabase) {
  const auto account = RecordsFolder::ofThisProcess().accountHome;
  ASSERT_TRUE(account);
  EXPECT_TRUE(account->starts_with('/'));
}

}  // namespace
}  // namespace rt
