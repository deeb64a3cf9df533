// The plug-in as the host sees it: loaded by file name at run time, its
// string table reachable by number through the process's resource chain
// while it is loaded, and its factory registered by LoadApp. The plug-in
// here is bound to the recording fake of the database library.
#include <gtest/gtest.h>

#include <string>

#include "antfac/NyAntennaFactory.h"
#include "host/PluginModule.h"
#include "host/ResourceStrings.h"
#include "tests/fake/FakeLibrary.h"
#include "tests/support/RecordingHostRoot.h"

namespace {

const std::string kPluginPath = ANTFAC_FAKE_PLUGIN_FILE;

TEST(PluginTest, StringsAreFetchedByNumberOnlyWhileThePluginIsLoaded) {
  EXPECT_FALSE(host::FetchString(19952).has_value());

  host::PluginModule plugin;
  ASSERT_TRUE(plugin.Load(kPluginPath)) << plugin.Error();
  EXPECT_EQ(host::FetchString(19950), std::string("Quellon Phase Center Table (PCT)"));
  EXPECT_EQ(host::FetchString(19951), std::string("NGS Phase Center Table"));
  EXPECT_EQ(host::FetchString(19952), std::string("Antenna Phase Center"));
  EXPECT_FALSE(host::FetchString(19953).has_value());

  plugin.Unload();
  EXPECT_FALSE(host::FetchString(19950).has_value());
  EXPECT_FALSE(host::FetchString(19952).has_value());
}

TEST(PluginTest, LoadAppRegistersAFactoryThatForwardsQueriesToTheRoot) {
  pcvfake::FakeLibrary::Instance().Reset();
  host::PluginModule plugin;
  ASSERT_TRUE(plugin.Load(kPluginPath)) << plugin.Error();
  testsupport::RecordingHostRoot root;
  root.settings.Set(kSettingDatabaseLocation, "/db");

  ASSERT_EQ(plugin.LoadApp(&root), 0);
  auto* factory = static_cast<NyAntennaFactory*>(root.registrar.Registered(kNyAntennaFactoryId));
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->Query(kNySystemId), static_cast<NyUnknown*>(&root.settings));
  EXPECT_EQ(factory->Query(12345), nullptr);
  EXPECT_EQ(factory->Release(), 0);
  EXPECT_EQ(factory->Release(), 0);
  EXPECT_EQ(factory->GetPhaseCenterMethod(), 255);
  EXPECT_EQ(root.releases, 0);
  EXPECT_EQ(root.registrar.releases, 1);
  EXPECT_EQ(root.settings.releases, 1);
}

TEST(PluginTest, ModuleWithoutLoadAppIsRefused) {
  host::PluginModule plugin;
  EXPECT_FALSE(plugin.Load(PCVFAKE_LIBRARY_FILE));
  EXPECT_FALSE(plugin.IsLoaded());
  EXPECT_NE(plugin.Error(), "");
  EXPECT_FALSE(plugin.Load("/no/such/plugin.so"));
  EXPECT_NE(plugin.Error(), "");
}

}  // namespace
