/*
 * Checks that a lookup asks the joined modules in joining order, takes the first text found, and
 * returns nullptr when no module has the id. Each test links modules from its own stack frame,
 * each wrapping a plain lookup function, into a chain of its own, so no state passes between
 * tests. Leaving is checked through what the next lookup finds.
 */
#include "antfac/ResourceChain.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Both tables know id 2 with different texts, so the answer for 2 shows which module was asked
// first.
const char* FirstTable(unsigned id) { return id == 1 ? "first one" : id == 2 ? "first two" : nullptr; }
const char* SecondTable(unsigned id) { return id == 2 ? "second two" : id == 3 ? "second three" : nullptr; }

TEST(ResourceChainTest, SearchesModulesInChainOrder) {
  NyResourceChain chain = {nullptr};
  NyResourceModule first = {"first", &FirstTable, nullptr};
  NyResourceModule second = {"second", &SecondTable, nullptr};
  NyJoinResourceChain(&chain, &first);
  NyJoinResourceChain(&chain, &second);

  EXPECT_STREQ(NyFindResourceString(&chain, 1), "first one");
  EXPECT_STREQ(NyFindResourceString(&chain, 2), "first two");  // the module ahead wins
  EXPECT_STREQ(NyFindResourceString(&chain, 3), "second three");
  EXPECT_EQ(NyFindResourceString(&chain, 4), nullptr);

  NyLeaveResourceChain(&chain, &first);
  EXPECT_STREQ(NyFindResourceString(&chain, 2), "second two");
  EXPECT_EQ(NyFindResourceString(&chain, 1), nullptr);
  NyLeaveResourceChain(&chain, &second);
  EXPECT_EQ(chain.head, nullptr);
}

TEST(ResourceChainTest, JoiningTwiceAndLeavingAStrangerChangeNothing) {
  NyResourceChain chain = {nullptr};
  NyResourceModule first = {"first", &FirstTable, nullptr};
  NyResourceModule stranger = {"stranger", &SecondTable, nullptr};
  NyJoinResourceChain(&chain, &first);
  // A second link would point first.next at itself, and a walk along next would never end.
  NyJoinResourceChain(&chain, &first);
  EXPECT_EQ(chain.head, &first);
  EXPECT_EQ(first.next, nullptr);
  NyLeaveResourceChain(&chain, &stranger);
  EXPECT_EQ(chain.head, &first);
  EXPECT_EQ(NyFindResourceString(nullptr, 1), nullptr);
}

}  // namespace
