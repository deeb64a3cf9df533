/* Compiled as C99 and as C++ with every warning an error (tests/antdb):
 * the C interface's header and a use of its types and calls. */
#include "antdb/AntennaDatabase.h"

#include <stdio.h>

int PrintCorrection(const char* path);

int PrintCorrection(const char* path) {
  antdb_database* db = NULL;
  const antdb_antenna* antenna = NULL;
  antdb_antenna_info info;
  antdb_grid grid;
  const antdb_epoch at = {2020, 1, 1, 0, 0, 0.0};
  double metres = 0.0;
  double offset[3];
  size_t needed = 0;
  unsigned used = 0;
  if (antdb_open(path, &db) != ANTDB_OK) return 1;
  if (antdb_find_receiver(db, "AOAD/M_T", "NONE", NULL, ANTDB_ANY_TABLE, ANTDB_RADOME_FALLBACK, &antenna, &used) ==
          ANTDB_OK &&
      antdb_antenna_describe(antenna, &info) == ANTDB_OK && antdb_offset(antenna, "G01", offset) == ANTDB_OK &&
      antdb_grid_of(antenna, "G01", &grid, NULL, 0, &needed) == ANTDB_OK &&
      antdb_correction(antenna, "G01", ANTDB_ELEVATION, 30.0, 45.0, &metres) == ANTDB_OK) {
    printf("%s %s %.6f\n", info.name, antdb_frequency_code(antenna, 0), metres);
  }
  if (antdb_find_satellite_prn(db, 'G', 1, &at, &antenna) != ANTDB_OK) printf("%s\n", antdb_last_error());
  antdb_close(db);
  return 0;
}
