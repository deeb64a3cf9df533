// The C interface of AntennaDatabase.h over a Database of its own per handle
// and the CalibrationSet read from it. A handle is built whole by antdb_open
// and only read afterwards: its lookups and corrections change nothing, so
// they need no lock. An antdb_antenna is a Calibration of the handle's set,
// handed out as an opaque pointer. No C++ exception leaves these functions.
#include "antdb/AntennaDatabase.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>

#include "CalibrationSet.h"
#include "CarrierFrequencies.h"
#include "Database.h"
#include "FixedColumns.h"
#include "GridInterpolation.h"
#include "IgsName.h"

// Members are destroyed in reverse order, so the calibrations go before the database they were
// built from.
struct antdb_database {
  std::unique_ptr<antdb::Database> database;
  std::unique_ptr<antdb::CalibrationSet> calibrations;
};

namespace antdb {
namespace {

// The message of the last failure on this thread.
thread_local std::string t_lastError = "no error";

// Hands the status back so that a failing path records its message and returns in one statement. A
// successful call leaves the old message in place, so the text belongs to the last failure, not to
// the last call.
antdb_status Failure(antdb_status status, std::string message) {
  t_lastError = std::move(message);
  return status;
}

// Undoes the cast of Handed. Nothing can be checked here, so the pointer must be one that a find
// function delivered from a handle that is still open.
const Calibration& CalibrationOf(const antdb_antenna* antenna) {
  return *reinterpret_cast<const Calibration*>(antenna);
}
const antdb_antenna* Handed(const Calibration* calibration) {
  return reinterpret_cast<const antdb_antenna*>(calibration);
}

// Opening and closing handles share the library's list of open table files
// (OpenFiles.h): one at a time.
std::mutex& OpenCloseLock() {
  static std::mutex lock;
  return lock;
}

// Runs `body`, turning an exhausted allocation into ANTDB_ERROR_MEMORY.
template <typename Body>
antdb_status Guarded(Body body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return Failure(ANTDB_ERROR_MEMORY, "out of memory");
  }
}

// The direction in the plug-in's radians: the first angle as an elevation.
bool ToRadians(antdb_angle angle, double first, double azimuth, double* elevation, double* azimuthRadians) {
  // Refused input leaves both outputs unwritten. Any finite angle passes, whatever its range: a
  // zenith angle of 30 becomes an elevation of 90 - 30 = 60 degrees, about 1.047 radians.
  if (!std::isfinite(first) || !std::isfinite(azimuth)) return false;
  if (angle != ANTDB_ELEVATION && angle != ANTDB_ZENITH) return false;
  *elevation = (angle == ANTDB_ZENITH ? 90.0 - first : first) * kRadiansPerDegree;
  *azimuthRadians = azimuth * kRadiansPerDegree;
  return true;
}

// The frequency `code` of a handed-out antenna, or a failure.
antdb_status FrequencyOf(const antdb_antenna* antenna, const char* code, const FrequencyCalibration** out) {
  // On ANTDB_OK the output is not null, so callers test the status and then use the pointer
  // without a further check.
  if (antenna == nullptr || code == nullptr) return Failure(ANTDB_ERROR_ARGUMENT, "null antenna or frequency code");
  const Calibration& c = CalibrationOf(antenna);
  *out = c.Frequency(code);
  if (*out == nullptr) {
    return Failure(ANTDB_ERROR_NO_FREQUENCY, c.name + (c.serial.empty() ? "" : " " + c.serial) +
                                                 " has no calibration of frequency " + std::string(code));
  }
  return ANTDB_OK;
}

// The IGS name that `name` stands for in `table`: the name of the table's
// entry when the database knows the antenna (by database name, a name of a
// naming system, or an alias), else `name` itself put in IGS form.
std::string IgsNameIn(const Database& db, int table, const std::string& name) {
  int antenna = db.Find(kAllSystems, name);
  // Aliases hold at most 20 bytes, so a longer name skips this search. A negative result falls
  // through to the formatting below.
  if (antenna < 0 && name.size() <= 20) antenna = db.ResolveAlias(name.c_str(), name.size());
  if (antenna >= 0) {
    // The table's own spelling wins, since the calibrations are looked up by table and IGS name.
    // An antenna the database knows but this table lacks goes by its database name instead.
    if (const TableEntry* entry = db.EntryIn(table, antenna)) return std::string(entry->IgsName());
    return std::string(db.AntennaAt(antenna).DatabaseName());
  }
  if (!RadomeOf(name).empty()) return name;
  // "MODEL RADOME" with one blank, as hand-written headers give it.
  const std::string_view trimmed = Trim(name);
  // The last blank parts model and radome. In "TRM59800.00 SCIS" it is at 11 of 16 bytes, which
  // leaves 16 - 11 - 1 = 4 bytes of radome and 11 of model, and both fit. In "TRM 59800.00" the
  // last word has 8 bytes, so the text is not split.
  const std::size_t blank = trimmed.find_last_of(' ');
  char igs[kIgsNameLength];
  if (blank != std::string_view::npos && trimmed.size() - blank - 1 <= 4 && TrimRight(trimmed.substr(0, blank)).size() <= 15) {
    return std::string(igs, MakeIgsName(trimmed.substr(0, blank), trimmed.substr(blank + 1), igs));
  }
  // Text that was not split counts as a model with an empty radome if it fits 15 bytes; longer
  // text is returned trimmed rather than cut, as a cut name could match another antenna.
  return trimmed.size() <= 15 ? std::string(igs, MakeIgsName(trimmed, {}, igs)) : std::string(trimmed);
}

std::string Copy(const char* text) { return text == nullptr ? std::string() : std::string(text); }

// The first five values lose any fraction in the cast to int; the seconds stay a double and keep
// theirs.
antdb_epoch EpochOf(const std::array<double, 6>& e) {
  return antdb_epoch{static_cast<int>(e[0]), static_cast<int>(e[1]), static_cast<int>(e[2]),
                     static_cast<int>(e[3]), static_cast<int>(e[4]), e[5]};
}

antdb_status FindSatellite(const antdb_database* database, char system, int number, bool bySvn,
                           const antdb_epoch* at, const antdb_antenna** antenna) {
  if (database == nullptr || antenna == nullptr) return Failure(ANTDB_ERROR_ARGUMENT, "null database or antenna");
  // The upper limits match the digits printed below, two for a PRN and three for an SVN, so the
  // code has at most four characters and fits its buffer with the NUL.
  if (std::string_view("GRECJSI").find(system) == std::string_view::npos || system == '\0' || number < 0 ||
      number > (bySvn ? 999 : 99)) {
    return Failure(ANTDB_ERROR_ARGUMENT, "not a system letter (G R E C J S I) and a PRN or SVN number");
  }
  if (at != nullptr && (at->year < 1 || at->year > 9999 || at->month < 1 || at->month > 12 || at->day < 1 ||
                        at->day > 31 || !std::isfinite(at->second))) {
    return Failure(ANTDB_ERROR_ARGUMENT, "not a date");
  }
  char code[8];
  // System G with number 5 gives "G05" as a PRN and "G005" as an SVN.
  std::snprintf(code, sizeof code, bySvn ? "%c%03d" : "%c%02d", system, number);
  const DayNumber day =
      at == nullptr ? 0.0 : DayNumberOf(at->year, at->month, at->day, at->hour, at->minute, at->second);
  // Without a date the day is a mere placeholder of 0.0 and the third argument says so; the search
  // then concerns antennas whose validity has no end, as the failure text tells.
  const Calibration* found = database->calibrations->Satellite(code, bySvn, at == nullptr, day);
  if (found == nullptr) {
    return Failure(ANTDB_ERROR_NOT_FOUND, std::string("no satellite antenna of ") + (bySvn ? "SVN " : "PRN ") + code +
                                              (at == nullptr ? " without an end of validity" : " valid at that date"));
  }
  *antenna = Handed(found);
  return ANTDB_OK;
}

}  // namespace
}  // namespace antdb

using namespace antdb;

extern "C" {

// The pointer leads into this thread's own string, and the next failure on the thread may replace
// its buffer: copy the text to keep it longer.
const char* antdb_last_error(void) { return t_lastError.c_str(); }

antdb_status antdb_open(const char* path, antdb_database** database) {
  if (database == nullptr) return Failure(ANTDB_ERROR_ARGUMENT, "null handle output");
  return Guarded([&] {
    // Taken before the handle is created, so that on a failure the half-built handle is destroyed
    // while the lock is still held, just as antdb_close destroys one under it.
    const std::lock_guard<std::mutex> hold(OpenCloseLock());
    DiagnosticSink sink;
    // Owned here until the release at the end, so an early return or an exception frees what was
    // loaded and the caller's pointer stays as it was.
    auto handle = std::make_unique<antdb_database>();
    handle->database = Database::Load(path, sink);
    if (handle->database == nullptr) {
      std::string why = "nothing usable";
      // The first error explains the failure and lesser diagnostics are passed over; with no error
      // at all the text stays "nothing usable".
      for (const Diagnostic& d : sink.All()) {
        if (d.severity == Severity::kError) {
          why = d.file + (d.line > 0 ? ":" + std::to_string(d.line) : "") + ": " + d.message;
          break;
        }
      }
      return Failure(ANTDB_ERROR_OPEN, "cannot open the database " + Copy(path) + ": " + why);
    }
    handle->calibrations = std::make_unique<CalibrationSet>(*handle->database, sink);
    *database = handle.release();
    return ANTDB_OK;
  });
}

// Ends the life of every antenna handed out from this handle and of the texts reached through
// them. Lookups take no lock, so the caller must see that none is still running on it. A null
// handle is accepted, as delete ignores it.
void antdb_close(antdb_database* database) {
  const std::lock_guard<std::mutex> hold(OpenCloseLock());
  delete database;
}

int antdb_table_count(const antdb_database* database) {
  return database == nullptr ? 0 : database->database->TableCount();
}

const char* antdb_table_name(const antdb_database* database, int table) {
  if (database == nullptr || table < 0 || table >= database->database->TableCount()) return nullptr;
  return database->database->TableAt(table).name.c_str();
}

// Searches in two rounds over the chosen tables, in table order: the name as asked, then, if the
// flag allows it, the same model with radome NONE. The table loop is the inner one, so a match of
// the requested name in the last table beats a NONE match in the first. The outputs are written on
// success alone.
antdb_status antdb_find_receiver(const antdb_database* database, const char* type, const char* radome,
                                 const char* serial, int table, unsigned flags, const antdb_antenna** antenna,
                                 unsigned* used) {
  if (database == nullptr || type == nullptr || antenna == nullptr) {
    return Failure(ANTDB_ERROR_ARGUMENT, "null database, type or antenna");
  }
  const Database& db = *database->database;
  if (table != ANTDB_ANY_TABLE && (table < 0 || table >= db.TableCount())) {
    return Failure(ANTDB_ERROR_ARGUMENT, "no table " + std::to_string(table));
  }
  return Guarded([&] {
    std::string name(TrimRight(type));
    // With a null radome, `type` may be a full IGS name, an alias or a name of another naming
    // system; IgsNameIn sorts that out for each table.
    if (radome != nullptr) {
      // An IGS name has room for 15 bytes of model and 4 of radome: a longer
      // one cut to fit could name another antenna.
      if (name.size() > 15 || Trim(radome).size() > 4) {
        return Failure(ANTDB_ERROR_ARGUMENT, "an IGS model has at most 15 bytes and a radome at most 4");
      }
      char igs[kIgsNameLength];
      name.assign(igs, MakeIgsName(type, radome, igs));
    }
    const std::string wanted(serial == nullptr ? std::string_view() : Trim(serial));
    const int first = table == ANTDB_ANY_TABLE ? 0 : table;
    // A database without tables gives -1 here, so the loop body is skipped and the search ends as
    // not found.
    const int last = table == ANTDB_ANY_TABLE ? db.TableCount() - 1 : table;
    // The name as asked, then (with the fallback) the same model with NONE.
    for (int attempt = 0; attempt < 2; ++attempt) {
      for (int t = first; t <= last; ++t) {
        // Resolved anew for each table, because the same antenna may be entered under a different
        // IGS name in each.
        std::string igsName = IgsNameIn(db, t, name);
        if (attempt == 1) {
          // The first round has already asked for these names as they stand, so a second try could
          // find nothing new.
          if (RadomeOf(igsName).empty() || RadomeOf(igsName) == "NONE") continue;
          char igs[kIgsNameLength];
          // The first 15 bytes are the model: "TRM59800.00     SCIS" becomes "TRM59800.00
          // NONE". The result is built in igs first, since the view passed in still reads igsName.
          igsName.assign(igs, MakeIgsName(std::string_view(igsName).substr(0, 15), "NONE", igs));
        }
        bool individual = false;
        if (const Calibration* found = database->calibrations->Receiver(t, igsName, wanted, &individual)) {
          *antenna = Handed(found);
          // The two bits are independent: a calibration of the very serial number, found in the
          // second round, sets both.
          if (used != nullptr) {
            *used = (individual ? ANTDB_USED_INDIVIDUAL : 0u) | (attempt == 1 ? ANTDB_USED_RADOME_NONE : 0u);
          }
          return ANTDB_OK;
        }
      }
      if ((flags & ANTDB_RADOME_FALLBACK) == 0) break;
    }
    return Failure(ANTDB_ERROR_NOT_FOUND, "no receiver antenna \"" + name + "\"" +
                                              (table == ANTDB_ANY_TABLE ? " in any table" : " in that table"));
  });
}

antdb_status antdb_find_satellite_prn(const antdb_database* database, char system, int prn, const antdb_epoch* at,
                                      const antdb_antenna** antenna) {
  // FindSatellite builds its messages as strings, so it runs under Guarded, which turns a failed
  // allocation into a status.
  return Guarded([&] { return FindSatellite(database, system, prn, false, at, antenna); });
}

antdb_status antdb_find_satellite_svn(const antdb_database* database, char system, int svn, const antdb_epoch* at,
                                      const antdb_antenna** antenna) {
  return Guarded([&] { return FindSatellite(database, system, svn, true, at, antenna); });
}

antdb_status antdb_antenna_describe(const antdb_antenna* antenna, antdb_antenna_info* info) {
  if (antenna == nullptr || info == nullptr) return Failure(ANTDB_ERROR_ARGUMENT, "null antenna or info");
  const Calibration& c = CalibrationOf(antenna);
  antdb_antenna_info out{};
  out.kind = c.kind == Calibration::Kind::kSatellite    ? ANTDB_SATELLITE
             : c.kind == Calibration::Kind::kIndividual ? ANTDB_INDIVIDUAL
                                                        : ANTDB_TYPE_MEAN;
  // These pointers lead into the calibration itself and stay valid until the handle is closed;
  // nothing is copied for the caller to free.
  out.name = c.name.c_str();
  out.serial = c.serial.c_str();
  out.satellite = c.satellite.c_str();
  out.svn = c.svn.c_str();
  out.cospar = c.cospar.c_str();
  out.calibration = c.calibration.c_str();
  out.table = c.table.c_str();
  // Both epochs are filled in whether or not the calibration has them, so a caller must look at
  // the flag before using the date.
  out.has_valid_from = c.hasValidFrom ? 1 : 0;
  out.valid_from = EpochOf(c.validFrom);
  out.has_valid_until = c.hasValidUntil ? 1 : 0;
  out.valid_until = EpochOf(c.validUntil);
  out.frequency_count = static_cast<int>(c.frequencies.size());
  *info = out;
  return ANTDB_OK;
}

const char* antdb_frequency_code(const antdb_antenna* antenna, int index) {
  if (antenna == nullptr || index < 0) return nullptr;
  const Calibration& c = CalibrationOf(antenna);
  // An index past the end gives null, so a caller can count up from 0 until null comes back. The
  // cast relies on the test for negative values above.
  return static_cast<std::size_t>(index) < c.frequencies.size() ? c.frequencies[static_cast<std::size_t>(index)].code.c_str()
                                                                 : nullptr;
}

antdb_status antdb_offset(const antdb_antenna* antenna, const char* code, double offset[3]) {
  const FrequencyCalibration* f = nullptr;
  if (const antdb_status status = FrequencyOf(antenna, code, &f); status != ANTDB_OK) return status;
  if (offset == nullptr) return Failure(ANTDB_ERROR_ARGUMENT, "null offset");
  // Stored in millimetres, delivered in metres: 100.5 becomes 0.1005. The widening to double comes
  // first, so the scaling is done in double precision.
  for (int k = 0; k < 3; ++k) offset[k] = static_cast<double>(f->offsetMm[static_cast<std::size_t>(k)]) * 0.001;
  return ANTDB_OK;
}

antdb_status antdb_grid_of(const antdb_antenna* antenna, const char* code, antdb_grid* grid, double* values,
                           size_t capacity, size_t* needed) {
  const FrequencyCalibration* f = nullptr;
  if (const antdb_status status = FrequencyOf(antenna, code, &f); status != ANTDB_OK) return status;
  if (grid == nullptr) return Failure(ANTDB_ERROR_ARGUMENT, "null grid");
  // The values without azimuth come first, then the azimuth grid. With 19 and 1387 of them the
  // count is 1406, values[18] is the last of the first part and values[19] is azimuthMm[0].
  const std::size_t count = f->noaziMm.size() + f->azimuthMm.size();
  grid->zenith_start = f->zen1;
  grid->zenith_end = f->Zen2();
  grid->zenith_step = f->dzen;
  grid->zenith_count = f->zenithCount;
  grid->azimuth_step = f->dazi;
  grid->azimuth_count = f->azimuthCount;
  if (needed != nullptr) *needed = count;
  if (values != nullptr) {
    // A short buffer receives the first `capacity` values and the call still returns ANTDB_OK, so
    // the caller has to compare `needed` with its capacity. A null `values` merely asks for the
    // size.
    for (std::size_t k = 0; k < count && k < capacity; ++k) {
      const float mm = k < f->noaziMm.size() ? f->noaziMm[k] : f->azimuthMm[k - f->noaziMm.size()];
      values[k] = static_cast<double>(mm) * 0.001;
    }
  }
  return ANTDB_OK;
}

// Gives the interpolated pattern alone: the offset is not passed on. Satellite antennas are
// therefore accepted here, while antdb_corrections refuses them.
antdb_status antdb_variation(const antdb_antenna* antenna, const char* code, antdb_angle angle, double first,
                             double azimuth, double* metres) {
  const FrequencyCalibration* f = nullptr;
  if (const antdb_status status = FrequencyOf(antenna, code, &f); status != ANTDB_OK) return status;
  double elevation = 0.0;
  double azimuthRadians = 0.0;
  if (metres == nullptr || !ToRadians(angle, first, azimuth, &elevation, &azimuthRadians)) {
    return Failure(ANTDB_ERROR_ARGUMENT, "null result, unknown angle kind or an angle that is not finite");
  }
  *metres = InterpolatedVariation(NodesOf(*f), elevation, azimuthRadians);
  return ANTDB_OK;
}

antdb_status antdb_corrections(const antdb_antenna* antenna, const char* code, antdb_angle angle, size_t count,
                               const double* firsts, const double* azimuths, double* metres) {
  const FrequencyCalibration* f = nullptr;
  if (const antdb_status status = FrequencyOf(antenna, code, &f); status != ANTDB_OK) return status;
  if (CalibrationOf(antenna).kind == Calibration::Kind::kSatellite) {
    return Failure(ANTDB_ERROR_KIND, "a satellite antenna has no receiver correction; use antdb_variation");
  }
  // Null arrays are allowed when there is nothing to compute.
  if (count > 0 && (firsts == nullptr || azimuths == nullptr || metres == nullptr)) {
    return Failure(ANTDB_ERROR_ARGUMENT, "null directions or results");
  }
  // Checks all directions before the first result is written, so one bad angle, wherever it
  // stands, leaves `metres` untouched.
  for (size_t k = 0; k < count; ++k) {
    double e = 0.0;
    double a = 0.0;
    if (!ToRadians(angle, firsts[k], azimuths[k], &e, &a)) {
      return Failure(ANTDB_ERROR_ARGUMENT, "direction " + std::to_string(k) +
                                               ": unknown angle kind or an angle that is not finite");
    }
  }
  const GridNodes grid = NodesOf(*f);
  for (size_t k = 0; k < count; ++k) {
    double e = 0.0;
    double a = 0.0;
    // The result can be ignored, because the loop above has accepted this same direction.
    ToRadians(angle, firsts[k], azimuths[k], &e, &a);
    metres[k] = PhaseCentreCorrection(grid, f->offsetMm, e, a);
  }
  return ANTDB_OK;
}

antdb_status antdb_correction(const antdb_antenna* antenna, const char* code, antdb_angle angle, double first,
                              double azimuth, double* metres) {
  // The by-value parameters serve as arrays of one element, so all checks, that of a null `metres`
  // included, happen in the called function.
  return antdb_corrections(antenna, code, angle, 1, &first, &azimuth, metres);
}

antdb_status antdb_carrier_hz(const char* code, double* hertz) {
  // Zero stands for an unknown code, and a null code is made to look the same, so one test covers
  // both.
  const double value = code == nullptr ? 0.0 : CarrierHertz(code);
  if (value == 0.0 || hertz == nullptr) return Failure(ANTDB_ERROR_ARGUMENT, "unknown frequency code " + Copy(code));
  *hertz = value;
  return ANTDB_OK;
}

antdb_status antdb_iono_free_coefficients(const char* code1, const char* code2, double* a1, double* a2) {
  double f1 = 0.0;
  double f2 = 0.0;
  if (const antdb_status s = antdb_carrier_hz(code1, &f1); s != ANTDB_OK) return s;
  if (const antdb_status s = antdb_carrier_hz(code2, &f2); s != ANTDB_OK) return s;
  // Frequencies are compared, not codes: two signals can share a carrier, as GPS L1 and Galileo E1
  // do at 1575.42 MHz, and the denominator would then be zero.
  if (f1 == f2 || a1 == nullptr || a2 == nullptr) {
    return Failure(ANTDB_ERROR_ARGUMENT, "the combination needs two different carrier frequencies");
  }
  // The two coefficients add up to 1. For GPS L1 and L2, 1575.42 and 1227.60 MHz, they are about
  // 2.546 and -1.546.
  const double denominator = f1 * f1 - f2 * f2;
  *a1 = f1 * f1 / denominator;
  *a2 = -(f2 * f2) / denominator;
  return ANTDB_OK;
}

antdb_status antdb_iono_free_corrections(const antdb_antenna* antenna, const char* code1, const char* code2,
                                         antdb_angle angle, size_t count, const double* firsts,
                                         const double* azimuths, double* metres) {
  double a1 = 0.0;
  double a2 = 0.0;
  if (const antdb_status s = antdb_iono_free_coefficients(code1, code2, &a1, &a2); s != ANTDB_OK) return s;
  const FrequencyCalibration* second = nullptr;
  // Sought this early because antdb_corrections fills `metres`: an antenna without the second
  // frequency has to fail before that.
  if (const antdb_status s = FrequencyOf(antenna, code2, &second); s != ANTDB_OK) return s;
  // The first frequency's corrections go to `metres`, then each is
  // combined with the second's; nothing is written before both checks.
  if (const antdb_status s = antdb_corrections(antenna, code1, angle, count, firsts, azimuths, metres); s != ANTDB_OK) {
    return s;
  }
  // The directions are read again after `metres` has been filled, so `metres` must not share
  // memory with `firsts` or `azimuths`.
  const GridNodes grid = NodesOf(*second);
  for (size_t k = 0; k < count; ++k) {
    double e = 0.0;
    double a = 0.0;
    ToRadians(angle, firsts[k], azimuths[k], &e, &a);
    // On entry metres[k] holds the first frequency's correction. With GPS L1 and L2, corrections
    // of 0.010 and 0.005 m combine to 2.546 * 0.010 - 1.546 * 0.005, about 0.0177 m.
    metres[k] = a1 * metres[k] + a2 * PhaseCentreCorrection(grid, second->offsetMm, e, a);
  }
  return ANTDB_OK;
}

}  // extern "C"
