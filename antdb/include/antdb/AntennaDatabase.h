/* The antenna database library's C interface for GNSS software: open a
 * database (a folder of IGS ANTEX / NGS files with an optional catalogue, or
 * one table file) as a handle, find receiver antennas (type means and
 * individual calibrations) and satellite antennas, and read each frequency's
 * offset, grid and corrections. C99 and C++.
 *
 * Beside it the library keeps the sixteen Pcv operations (pcvlib/PcvApi.h),
 * which work on one process-wide current database for the plug-in; this
 * interface shares nothing with that database, and several handles may be
 * open at once.
 *
 * Ownership: a handle belongs to the caller and is released by
 * antdb_close. Everything a handle hands out (antenna pointers, their
 * texts) belongs to the handle: valid until antdb_close of that handle.
 * Caller-sized buffers are filled up to their capacity, and the number of
 * values needed is returned.
 *
 * Threads: a handle is read-only once antdb_open has returned, so every
 * function that takes a `const antdb_database*` or an antenna may be called
 * from several threads at once on the same handle. antdb_open and
 * antdb_close may run on several threads at once (for different handles);
 * a handle is closed once no other thread uses it. The Pcv operations keep
 * their own rule (one thread at a time) and share the library's list of
 * open table files with antdb_open and antdb_close: do not open or close a
 * handle while another thread is inside a Pcv operation.
 *
 * Errors: every function that can fail returns an antdb_status; on failure
 * its outputs are untouched and antdb_last_error() tells why.
 *
 * Units and frames: angles in degrees. A receiver direction is an
 * elevation above the horizon (or a zenith angle) and an azimuth clockwise
 * from north; a satellite's is a nadir angle and an azimuth in its body
 * frame. Offsets are north, east, up from the antenna reference point to the
 * mean phase centre (satellites: x, y, z in the body frame, from the centre
 * of mass), variations and corrections in metres. Values are those the file
 * gives, held as the library holds them for the plug-in (millimetres as
 * 32-bit floats), so that both give the same corrections. */
#ifndef ANTDB_ANTENNADATABASE_H
#define ANTDB_ANTENNADATABASE_H

#include <stddef.h>

#if defined(_WIN32)
#if defined(ANTDB_BUILDING_LIBRARY)
#define ANTDB_C_API __declspec(dllexport)
#else
#define ANTDB_C_API __declspec(dllimport)
#endif
#else
#define ANTDB_C_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Results. Values are fixed: they cross the library boundary. */
typedef enum antdb_status {
  ANTDB_OK = 0,
  ANTDB_ERROR_ARGUMENT = 1,     /* a null pointer, an unknown code or kind, a non-finite angle */
  ANTDB_ERROR_OPEN = 2,         /* the database cannot be opened */
  ANTDB_ERROR_NOT_FOUND = 3,    /* no such antenna (or none valid at that date) */
  ANTDB_ERROR_NO_FREQUENCY = 4, /* the antenna has no calibration of that frequency */
  ANTDB_ERROR_KIND = 5,         /* not for this kind of antenna (a receiver correction of a satellite) */
  ANTDB_ERROR_MEMORY = 6        /* memory could not be obtained */
} antdb_status;

/* An opened database. */
typedef struct antdb_database antdb_database;
/* One calibration: a receiver type mean, a receiver's individual
 * calibration or a satellite antenna. */
typedef struct antdb_antenna antdb_antenna;

/* The kind of an antenna, and what a receiver lookup used. */
typedef enum antdb_kind {
  ANTDB_TYPE_MEAN = 0,   /* a receiver type's mean calibration */
  ANTDB_INDIVIDUAL = 1,  /* one receiver's calibration, by its serial number */
  ANTDB_SATELLITE = 2    /* a satellite antenna */
} antdb_kind;

/* How a direction's first angle is given. */
typedef enum antdb_angle {
  ANTDB_ELEVATION = 0,   /* above the horizon (receivers) */
  ANTDB_ZENITH = 1       /* from the zenith (receivers); the nadir angle (satellites) */
} antdb_angle;

/* Lookup flags. */
#define ANTDB_RADOME_FALLBACK 1u  /* a type without that radome: take its NONE calibration */
/* What a receiver lookup reports it used (bits of *used). */
#define ANTDB_USED_INDIVIDUAL 1u      /* the individual calibration of the serial asked for */
#define ANTDB_USED_RADOME_NONE 2u     /* the radome fallback: the type's NONE calibration */
/* Any table: the first of the list that holds the antenna. */
#define ANTDB_ANY_TABLE (-1)

/* A moment, UTC (ANTEX gives validity in GPS time; the second's difference
 * does not matter at the resolution of its windows). */
typedef struct antdb_epoch {
  int year;
  int month;   /* 1..12 */
  int day;     /* 1..31 */
  int hour;
  int minute;
  double second;
} antdb_epoch;

/* What a calibration is. Texts belong to the handle. */
typedef struct antdb_antenna_info {
  antdb_kind kind;
  const char* name;        /* the IGS name: model in columns 1-15, radome in 17-20 (satellites: the block type) */
  const char* serial;      /* receivers: the serial number, "" for a type mean */
  const char* satellite;   /* satellites: the PRN code (G01), else "" */
  const char* svn;         /* satellites: the SVN code (G032), else "" */
  const char* cospar;      /* satellites: the COSPAR id, else "" */
  const char* calibration; /* method, agency and date of METH / BY / # / DATE, or "" */
  const char* table;       /* the name of the table it comes from */
  int has_valid_from;      /* 1: valid_from holds the start of validity; 0: valid since ever */
  antdb_epoch valid_from;
  int has_valid_until;     /* 1: valid_until holds its end; 0: still valid */
  antdb_epoch valid_until;
  int frequency_count;     /* its frequencies: antdb_frequency_code(antenna, 0..count-1) */
} antdb_antenna_info;

/* A frequency's grid in the file's own terms: zenith (satellites: nadir)
 * angles from zenith_start to zenith_end in steps of zenith_step, and when
 * azimuth_step > 0 one row per azimuth from 0 to 360 degrees inclusive. */
typedef struct antdb_grid {
  double zenith_start;   /* degrees */
  double zenith_end;     /* degrees */
  double zenith_step;    /* degrees, > 0 */
  int zenith_count;      /* values per row */
  double azimuth_step;   /* degrees; 0: the NOAZI row only */
  int azimuth_count;     /* azimuth rows (360 / azimuth_step + 1), 0 without */
} antdb_grid;

/* Why the last call that failed on this thread failed. Never null; valid
 * until the next call of this library on this thread. */
ANTDB_C_API const char* antdb_last_error(void);

/* Opens `path`: a directory, one table file, or null or "" for the default
 * database. Reads everything the handle serves at once, so that no later
 * call reads a file. *database receives the handle.
 * REQUIRES: database is not null. */
ANTDB_C_API antdb_status antdb_open(const char* path, antdb_database** database);

/* Releases the handle and everything it handed out. A null handle is left
 * alone. */
ANTDB_C_API void antdb_close(antdb_database* database);

/* The tables of the database, in list order. The name belongs to the
 * handle; null for an index out of range. */
ANTDB_C_API int antdb_table_count(const antdb_database* database);
ANTDB_C_API const char* antdb_table_name(const antdb_database* database, int table);

/* A receiver antenna by its type and radome, as the IGS names it:
 * `type` is the model (columns 1-15) with `radome` its radome (null or "":
 * NONE), or, with `radome` null, a whole name as a RINEX header or the
 * catalogue gives it (IGS name, alias, a name in a naming system). Names
 * resolve as the plug-in's lookups do: exact, then the alias rules (blanks,
 * letter case, a final NONE). With a `serial` (not null or ""), the
 * individual calibration of that serial number when the table has one,
 * else the type mean. `table` is a table index or ANTDB_ANY_TABLE;
 * `flags` ANTDB_RADOME_FALLBACK or 0. *used (when not null) receives the
 * ANTDB_USED_ bits of what was taken. */
ANTDB_C_API antdb_status antdb_find_receiver(const antdb_database* database, const char* type, const char* radome,
                                             const char* serial, int table, unsigned flags,
                                             const antdb_antenna** antenna, unsigned* used);

/* The satellite antenna of `system` (G R E C J S I) and PRN `prn`, or SVN
 * number `svn`, that is valid at `at` (null: the one without an end of
 * validity, the current one), from any table, the first in list order. */
ANTDB_C_API antdb_status antdb_find_satellite_prn(const antdb_database* database, char system, int prn,
                                                  const antdb_epoch* at, const antdb_antenna** antenna);
ANTDB_C_API antdb_status antdb_find_satellite_svn(const antdb_database* database, char system, int svn,
                                                  const antdb_epoch* at, const antdb_antenna** antenna);

/* What the antenna is. REQUIRES: info is not null. */
ANTDB_C_API antdb_status antdb_antenna_describe(const antdb_antenna* antenna, antdb_antenna_info* info);

/* Its frequency codes (G01, G02, R01, E05, C07, ...) in file order; null for
 * an index out of range. The text belongs to the handle. */
ANTDB_C_API const char* antdb_frequency_code(const antdb_antenna* antenna, int index);

/* The offset of frequency `code`: north, east, up (satellites x, y, z), in
 * metres. */
ANTDB_C_API antdb_status antdb_offset(const antdb_antenna* antenna, const char* code, double offset[3]);

/* The grid of frequency `code`. With `values` not null, also up to
 * `capacity` variations in metres: the NOAZI row (zenith_count values), then
 * the azimuth rows, row after row; *needed (when not null) receives their
 * number, zenith_count * (1 + azimuth_count). */
ANTDB_C_API antdb_status antdb_grid_of(const antdb_antenna* antenna, const char* code, antdb_grid* grid,
                                       double* values, size_t capacity, size_t* needed);

/* The phase-centre variation of frequency `code` towards one direction,
 * in metres: bilinear in the grid angle and azimuth (the NOAZI row when the
 * frequency has no azimuth rows), as the plug-in interpolates. */
ANTDB_C_API antdb_status antdb_variation(const antdb_antenna* antenna, const char* code, antdb_angle angle,
                                         double first, double azimuth, double* metres);

/* The correction of a receiver frequency `code` for one direction, in
 * metres: the offset projected onto the direction minus the variation, the
 * plug-in's correction of that frequency. `first` is an elevation or a
 * zenith angle as `angle` says. ANTDB_ERROR_KIND for a satellite. */
ANTDB_C_API antdb_status antdb_correction(const antdb_antenna* antenna, const char* code, antdb_angle angle,
                                          double first, double azimuth, double* metres);

/* antdb_correction for `count` directions: firsts[i], azimuths[i] give
 * metres[i]. Nothing is written unless every direction succeeds. */
ANTDB_C_API antdb_status antdb_corrections(const antdb_antenna* antenna, const char* code, antdb_angle angle,
                                           size_t count, const double* firsts, const double* azimuths,
                                           double* metres);

/* The carrier frequency of an ANTEX code in Hz (GLONASS R01 and R02: the
 * FDMA bands' centre, channel 0). */
ANTDB_C_API antdb_status antdb_carrier_hz(const char* code, double* hertz);

/* The ionosphere-free combination of two frequencies: c = a1 * c1 + a2 * c2
 * with a1 = f1^2 / (f1^2 - f2^2) and a2 = -f2^2 / (f1^2 - f2^2) from their
 * carrier frequencies. ANTDB_ERROR_ARGUMENT for two equal frequencies. */
ANTDB_C_API antdb_status antdb_iono_free_coefficients(const char* code1, const char* code2, double* a1,
                                                      double* a2);

/* The ionosphere-free correction of a receiver for `count` directions:
 * a1 * correction(code1) + a2 * correction(code2). */
ANTDB_C_API antdb_status antdb_iono_free_corrections(const antdb_antenna* antenna, const char* code1,
                                                     const char* code2, antdb_angle angle, size_t count,
                                                     const double* firsts, const double* azimuths,
                                                     double* metres);

#ifdef __cplusplus
}
#endif

#endif /* ANTDB_ANTENNADATABASE_H */
