// A host of the installed antfac package: it starts the installed plug-in
// (ANTFAC_PLUGIN, the path the package names) through the component's
// public headers and links the database library for its own questions. The
// plug-in binds the library by its link name and the host links it by its
// SONAME; both are one file, so one library, opened once, answers both.
// Usage: package_host ANTENNA
// Prints the component's corrections for ANTENNA at elevation 30, azimuth
// 45 degrees, then what the library says about the same antenna.
#include <antdb/PhaseModel.h>
#include <antdb/TableInfo.h>
#include <antfac/NyAntennaFactory.h>
#include <pcvlib/PcvApi.h>

#include <cmath>
#include <cstdio>

#include "../PluginHost.h"

#ifndef ANTFAC_PLUGIN
#error "ANTFAC_PLUGIN must name the installed plug-in"
#endif

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// The component's answer: 0 when the antenna was found and corrected.
int PrintComponentAnswer(NyAntennaFactory* factory, const char* alias, char (&name)[kAntennaNameSize]) {
  NyAntenna* antenna = factory->FindByAlias(alias, kNamingRinex);
  if (antenna == nullptr) {
    std::fprintf(stderr, "%s not found\n", alias);
    return 1;
  }
  double correction1 = NAN;
  double correction2 = NAN;
  const int named = antenna->GetText(kTextName, name, sizeof name);
  const int corrected = antenna->GetPhaseCenterCorrection(30.0 * kRadiansPerDegree, 45.0 * kRadiansPerDegree,
                                                          &correction1, &correction2);
  antenna->Release();
  if (named != 0 || corrected != 0) return 1;
  std::printf("component: %s %.6f %.6f\n", name, correction1, correction2);
  return 0;
}

// The library's answer through its C and C++ API: 0 when the database is
// open and the antenna has a phase model in the current table.
int PrintLibraryAnswer(const char* name) {
  if (PcvIsOpen() == 0) {
    std::fprintf(stderr, "the library linked by the host has no open database\n");
    return 1;
  }
  char current[kCurrentTableNameSize];
  antdb::PhaseModel model;
  if (PcvGetCurrentTable(current) != 0 || !antdb::FindPhaseModel(name, &model)) {
    std::fprintf(stderr, "the library has no phase model of %s\n", name);
    return 1;
  }
  std::printf("library: %d table(s), current \"%s\"; %s: table \"%s\", %d x %d grid\n", antdb::TableCount(),
              current, name, model.table.c_str(), model.rows, model.columns);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  consumer::Root root;
  NyAntennaFactory* factory = consumer::StartPlugin(ANTFAC_PLUGIN, &root);
  if (factory == nullptr) return 3;
  char name[kAntennaNameSize];
  if (PrintComponentAnswer(factory, argv[1], name) != 0) return 1;
  return PrintLibraryAnswer(name);
}
