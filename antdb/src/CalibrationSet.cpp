#include "CalibrationSet.h"

#include "AntexCalibrations.h"

namespace antdb {
namespace {

// A frequency of a table's model (elevation rows from elevStart up, azimuth
// columns) in the file's terms (zenith nodes from ZEN1 down to the horizon,
// the NOAZI row, azimuth rows). NGS grids have no azimuth: their column is
// the NOAZI row.
FrequencyCalibration FromModel(const std::string& code, const FrequencyModel& model, const PhaseModel& grid) {
  FrequencyCalibration f;
  f.code = code;
  f.offsetMm = model.offsetNeuMm;
  f.zen1 = 90.0 - grid.elevEnd;
  f.dzen = grid.elevStep;
  f.zenithCount = grid.rows;
  const std::size_t rows = static_cast<std::size_t>(grid.rows);
  const std::size_t columns = static_cast<std::size_t>(grid.columns);
  auto value = [&](std::size_t zenith, std::size_t column) {
    return model.valuesMm[(rows - 1 - zenith) * columns + column];
  };
  f.noaziMm.resize(rows);
  for (std::size_t k = 0; k < rows; ++k) f.noaziMm[k] = value(k, 0);
  if (grid.azimuthStep > 0) {
    f.dazi = grid.azimuthStep;
    f.azimuthCount = grid.columns;
    f.azimuthMm.resize(rows * columns);
    for (std::size_t j = 0; j < columns; ++j) {
      for (std::size_t k = 0; k < rows; ++k) f.azimuthMm[j * rows + k] = value(k, j);
    }
  }
  return f;
}

// The type means of a table that the library reads through its models: the
// pair G01/G02, whatever pair the table gives the plug-in.
std::vector<Calibration> FromTableModels(const PhaseTable& table, DiagnosticSink& sink) {
  std::vector<Calibration> calibrations;
  const FrequencyPair pair;
  for (std::size_t k = 0; k < table.Entries().size(); ++k) {
    PhaseModel model;
    if (!table.BuildModel(k, pair, &model, sink)) continue;
    Calibration c;
    c.name = std::string(table.Entries()[k].IgsName());
    c.calibration = std::string(table.Calibration(k));
    c.frequencies.push_back(FromModel(pair.first, model.first, model));
    if (model.hasSecond) c.frequencies.push_back(FromModel(pair.second, model.second, model));
    calibrations.push_back(std::move(c));
  }
  return calibrations;
}

}  // namespace

CalibrationSet::CalibrationSet(const Database& database, DiagnosticSink& sink) {
  std::map<const PhaseTable*, const File*> read;
  for (int t = 0; t < database.TableCount(); ++t) {
    const Database::Table& table = database.TableAt(t);
    const PhaseTable* source = table.source.get();
    const auto known = read.find(source);
    if (known != read.end()) {
      fileOfTable_.push_back(known->second);
      continue;
    }
    auto file = std::make_unique<File>();
    const bool antex = source->FormatName().rfind("ANTEX", 0) == 0;
    if (antex) {
      // Read anew: the table's own text keeps only the rows its index reads.
      if (const std::unique_ptr<TextFile> text = OpenTextFile(source->Path(), sink)) {
        file->calibrations = ReadAntexCalibrations(*text, sink);
      }
    } else {
      file->calibrations = FromTableModels(*source, sink);
    }
    for (std::size_t k = 0; k < file->calibrations.size(); ++k) {
      Calibration& c = file->calibrations[k];
      c.table = table.name;
      if (c.kind != Calibration::Kind::kSatellite) file->receivers.emplace(std::make_pair(c.name, c.serial), k);
    }
    read.emplace(source, file.get());
    fileOfTable_.push_back(file.get());
    files_.push_back(std::move(file));
  }
}

const Calibration* CalibrationSet::Receiver(int table, std::string_view igsName, std::string_view serial,
                                            bool* individual) const {
  const File& file = *fileOfTable_[static_cast<std::size_t>(table)];
  auto find = [&](std::string_view s) -> const Calibration* {
    const auto found = file.receivers.find(std::make_pair(std::string(igsName), std::string(s)));
    return found == file.receivers.end() ? nullptr : &file.calibrations[found->second];
  };
  if (!serial.empty()) {
    if (const Calibration* own = find(serial)) {
      *individual = true;
      return own;
    }
  }
  *individual = false;
  return find({});
}

const Calibration* CalibrationSet::Satellite(std::string_view code, bool bySvn, bool anyTime, DayNumber day) const {
  for (const File* file : fileOfTable_) {
    for (const Calibration& c : file->calibrations) {
      if (c.kind != Calibration::Kind::kSatellite || (bySvn ? c.svn : c.satellite) != code) continue;
      if (anyTime ? !c.hasValidUntil : c.ValidAt(day)) return &c;
    }
  }
  return nullptr;
}

}  // namespace antdb
