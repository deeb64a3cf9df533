// The text object as both sides of the plug-in boundary see it: the C
// functions of antfac/TextObject.h on one side, CString on the other, over
// one block of the text heap.
#include "antfac/TextObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "antfac/CString.h"

namespace {

// What a host of another compiler holds: the address of the component's
// CString, seen as the documented layout.
AntfacText* AsHostSeesIt(CString* value) { return reinterpret_cast<AntfacText*>(value); }

TEST(TextObjectTest, AnEmptyObjectOwnsNoBlockAndReadsAsTheEmptyText) {
  CString value;
  const AntfacText* seen = AsHostSeesIt(&value);
  EXPECT_EQ(seen->text, nullptr);
  EXPECT_EQ(seen->length, 0u);
  EXPECT_STREQ(value.GetString(), "");
  EXPECT_TRUE(value.IsEmpty());
}

// Texts on both sides of 16 bytes, where a string class of a C++ runtime
// would keep a text in place, and long paths.
class TextObjectLengthTest : public testing::TestWithParam<std::size_t> {};

TEST_P(TextObjectLengthTest, WhatTheHostAssignsTheComponentReadsAndFrees) {
  const std::string text(GetParam(), 'p');
  CString value;
  ASSERT_EQ(AntfacTextAssign(AsHostSeesIt(&value), text.c_str()), 0);
  EXPECT_EQ(value.GetString(), text);
  EXPECT_EQ(value.GetLength(), static_cast<int>(text.size()));
  EXPECT_EQ(value.GetString()[text.size()], '\0');
}  // the CString's destructor frees the host's block with the text heap

INSTANTIATE_TEST_SUITE_P(Lengths, TextObjectLengthTest, testing::Values(1, 15, 16, 300, 1000));

TEST(TextObjectTest, AssigningReplacesTheBlockAndTheEmptyTextFreesIt) {
  AntfacText value = {nullptr, 0};
  ASSERT_EQ(AntfacTextAssign(&value, "C:\\first"), 0);
  ASSERT_EQ(AntfacTextAssign(&value, "D:\\second, longer"), 0);
  EXPECT_STREQ(AntfacTextString(&value), "D:\\second, longer");
  EXPECT_EQ(value.length, std::strlen("D:\\second, longer"));
  ASSERT_EQ(AntfacTextAssign(&value, ""), 0);
  EXPECT_EQ(value.text, nullptr);
  EXPECT_EQ(value.length, 0u);
  ASSERT_EQ(AntfacTextAssign(&value, nullptr), 0);
  EXPECT_STREQ(AntfacTextString(&value), "");
}

TEST(TextObjectTest, AnObjectCanBeAssignedItsOwnText) {
  AntfacText value = {nullptr, 0};
  ASSERT_EQ(AntfacTextAssign(&value, "self"), 0);
  ASSERT_EQ(AntfacTextAssign(&value, value.text), 0);
  EXPECT_STREQ(AntfacTextString(&value), "self");
  AntfacTextFree(&value);
  EXPECT_EQ(value.text, nullptr);
}

TEST(TextObjectTest, TheComponentSideFreesWhatItAssignedToo) {
  CString value("first");
  value.SetString("second");
  EXPECT_STREQ(AntfacTextString(AsHostSeesIt(&value)), "second");
  value.Empty();
  EXPECT_EQ(AsHostSeesIt(&value)->text, nullptr);
  value.SetString(nullptr);
  EXPECT_TRUE(value.IsEmpty());
}

}  // namespace
