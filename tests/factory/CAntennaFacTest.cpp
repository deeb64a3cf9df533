// The factory's own answers: the query forwarded to the host's root, the
// release that does nothing, and its fixed texts and method id.
#include "factory/CAntennaFac.h"

#include <gtest/gtest.h>

#include <map>

#include "antenna/UnknownAntenna.h"
#include "tests/factory/CAntennaFacProbe.h"
#include "tests/fake/FakeLibrary.h"

namespace {

// A root that answers one id with a given object and counts what it is asked.
class RecordingRoot : public NyUnknown {
 public:
  NyUnknown* Query(int interfaceId) override {
    ++queries[interfaceId];
    return interfaceId == knownId ? answer : nullptr;
  }
  int Release() override { return ++releases; }

  int knownId = 0;
  NyUnknown* answer = nullptr;
  std::map<int, int> queries;
  int releases = 0;
};

TEST(CAntennaFacTest, QueryBeforeTheRootIsStoredYieldsNull) {
  CAntennaFac factory;  // as at module load: no root yet
  EXPECT_EQ(CAntennaFacProbe::StoredRoot(factory), nullptr);
  EXPECT_EQ(factory.Query(kNySystemId), nullptr);
  EXPECT_EQ(factory.Query(0), nullptr);
}

TEST(CAntennaFacTest, QueryIsForwardedToTheRootUnchanged) {
  pcvfake::FakeLibrary::Instance().Reset();
  RecordingRoot settings;
  RecordingRoot root;
  CAntennaFac factory;
  // Stores the root; the settings it asks for are withheld, so it goes no
  // further.
  EXPECT_FALSE(factory.Initialize(&root));
  root.knownId = kNySystemId;
  root.answer = &settings;
  root.queries.clear();

  EXPECT_EQ(factory.Query(kNySystemId), &settings);
  EXPECT_EQ(factory.Query(12345), nullptr) << "an id the root does not know";
  EXPECT_EQ(root.queries[kNySystemId], 1);
  EXPECT_EQ(root.queries[12345], 1);
  EXPECT_EQ(root.releases, 0) << "the root is never released";
}

TEST(CAntennaFacTest, ReleaseDoesNothingHoweverOften) {
  NyAntennaFactory& factory = g_antennaFactory;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(factory.Release(), 0);
  EXPECT_EQ(factory.GetPhaseCenterMethod(), 255);
}

TEST(CAntennaFacTest, UnknownAntennaTextsAreModuleConstants) {
  NyAntennaFactory& factory = g_antennaFactory;
  EXPECT_STREQ(factory.GetUnknownName(), "Unknown Ext");
  EXPECT_STREQ(factory.GetUnknownLongName(), "Unknown External");
  EXPECT_EQ(factory.GetUnknownName(), kUnknownAntennaName);
  EXPECT_EQ(factory.GetUnknownLongName(), kUnknownAntennaLongName);
}

}  // namespace
