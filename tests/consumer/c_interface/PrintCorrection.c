/* A GNSS program on the installed library's C interface: the G01
 * correction of one antenna of the default database at one direction. */
#include <antdb/AntennaDatabase.h>
#include <stdio.h>

int main(void) {
  antdb_database* db = NULL;
  const antdb_antenna* antenna = NULL;
  double metres = 0.0;
  if (antdb_open(NULL, &db) != ANTDB_OK ||
      antdb_find_receiver(db, "AOAD/M_T", "NONE", NULL, ANTDB_ANY_TABLE, 0, &antenna, NULL) != ANTDB_OK ||
      antdb_correction(antenna, "G01", ANTDB_ELEVATION, 30.0, 45.0, &metres) != ANTDB_OK) {
    fprintf(stderr, "%s\n", antdb_last_error());
    return 1;
  }
  printf("AOAD/M_T G01 at elevation 30, azimuth 45: %.6f m\n", metres);
  antdb_close(db);
  return 0;
}
