/*
 * Turns an antenna argument into one held antenna or a CommandError. Both entry points go through
 * the same stages: a direct search in the factory, then, if asked for, a second search with radome
 * NONE, then an error whose text and suggestions are drawn from the names of the naming system. A
 * hit ends the search at once. Results go into Held as soon as the factory returns them, so an
 * exception on the way out still gives the reference back.
 */
#include "host/app/AntennaLookup.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "host/app/AntennaTexts.h"
#include "host/app/CommandError.h"
#include "host/app/NearMatches.h"
#include "host/app/Output.h"

namespace app {

namespace {

const char kNoRadome[] = "NONE";

const char* LookupLabel(LookupKind kind) {
  switch (kind) {
    case LookupKind::kName: return "name";
    case LookupKind::kNumber: return "number";
    case LookupKind::kCode: return "code";
    // Leaving the switch here gives the function a return for values outside the enumerators too,
    // and without a default label a compiler can point out an enumerator added later.
    case LookupKind::kAlias: break;
  }
  return "alias";
}

int ParseAntennaNumber(const std::string& text) {
  char* end = nullptr;
  // strtol signals overflow through errno and does not clear it on success, so a value left by an
  // earlier call would make a good number look bad.
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  // Empty text needs its own test: strtol converts nothing, leaves `end` on the terminator and
  // returns 0, which would pass as antenna 0. "12a" is refused because `end` stops at the "a";
  // 3000000000 fits a 64-bit long but exceeds INT_MAX, so it is refused before the cast could
  // change it.
  if (text.empty() || errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) {
    throw CommandError(kExitUsage, "--by number needs a whole antenna number, not \"" + text + "\"");
  }
  return static_cast<int>(value);
}

// A lookup of `argument` by name or alias (the two kinds a radome applies to).
NyAntenna* LookupName(NyAntennaFactory& factory, LookupKind kind, const std::string& argument,
                      int system) {
  return kind == LookupKind::kName ? factory.FindByName(argument.c_str(), system)
                                   : factory.FindByAlias(argument.c_str(), system);
}

NyAntenna* Lookup(NyAntennaFactory& factory, const Invocation& invocation) {
  const std::string& argument = invocation.antenna;
  const int system = invocation.namingSystem;
  // A suffix outranks --by: once one is given, even an empty one, invocation.lookup is not
  // consulted.
  if (invocation.suffix) {
    return factory.FindByNameAndSuffix(argument.c_str(), invocation.suffix->c_str(), system);
  }
  switch (invocation.lookup) {
    case LookupKind::kNumber: return factory.FindByNumber(ParseAntennaNumber(argument), system);
    case LookupKind::kCode: {
      // FindByCode may shorten the code in place: hand it a copy.
      std::vector<char> code(argument.begin(), argument.end());
      // The copied range carries no terminator, and FindByCode receives a bare pointer without a
      // length.
      code.push_back('\0');
      return factory.FindByCode(code.data(), system);
    }
    case LookupKind::kName:
    case LookupKind::kAlias: break;
  }
  return LookupName(factory, invocation.lookup, argument, system);
}

// Every name of the naming system, through the factory's iterator.
std::vector<std::string> NamesOf(NyAntennaFactory& factory, int system) {
  std::vector<std::string> names;
  // Without an iterator the list stays empty, so a failed lookup still gets its message, merely
  // without near names.
  const Held<NyAntIter> iterator(factory.CreateIterator(system));
  if (!iterator) return names;
  for (NyAntenna* antenna = iterator->Current(); antenna != nullptr; antenna = iterator->Current()) {
    names.push_back(AntennaName(*antenna));
    iterator->Next();
  }
  return names;
}

std::string Quoted(const std::vector<std::string>& names) {
  std::string text;
  // The conditional picks the opening quote with or without a comma before it: A and B become "A",
  // "B", and an empty list gives empty text.
  for (const std::string& name : names) text += (text.empty() ? "\"" : ", \"") + name + "\"";
  return text;
}

// The part of a not-found message that says what the database holds near
// `wanted`, and the suggestions of the JSON error, best first.
struct NearText {
  std::string text;
  std::vector<std::string> suggestions;
};

// Each part opens with its own "; ", so the caller can append the text unconditionally; with
// nothing near, it is empty. For a wanted radome that is missing, where the model has NONE and
// SCIS, it reads: the database has model M with radomes NONE, SCIS (--radome-fallback takes NONE).
NearText DescribeNear(NyAntennaFactory& factory, const std::string& wanted, int system) {
  const NearAntennas near = FindNearAntennas(wanted, NamesOf(factory, system));
  NearText described;
  if (!near.sameModel.empty()) {
    const IgsNameParts parts = SplitIgsName(wanted);
    std::string radomes;
    bool hasNone = false;
    for (const std::string& name : near.sameModel) {
      const std::string radome = SplitIgsName(name).radome;
      hasNone |= radome == kNoRadome;
      radomes += (radomes.empty() ? "" : ", ") + radome;
    }
    // The hint about the fallback needs a radome in the wanted name as well, because
    // FallBackToNoRadome does nothing for a bare model.
    described.text += "; the database has model " + parts.model + " with radome" +
                      (near.sameModel.size() > 1 ? "s " : " ") + radomes +
                      (hasNone && !parts.radome.empty() ? " (--radome-fallback takes NONE)" : "");
    described.suggestions = near.sameModel;
  }
  if (!near.close.empty()) {
    described.text += "; close names: " + Quoted(near.close);
    // Appended after the names of the same model, which keeps the suggestions best first.
    described.suggestions.insert(described.suggestions.end(), near.close.begin(), near.close.end());
  }
  return described;
}

// With --radome-fallback: the same model with radome NONE, when `wanted`
// has another radome. Warns when it takes it.
Held<NyAntenna> FallBackToNoRadome(NyAntennaFactory& factory, LookupKind kind,
                                   const std::string& wanted, int system) {
  const IgsNameParts parts = SplitIgsName(wanted);
  // A bare model asks for no radome that could be replaced, and a name that already says NONE
  // would only repeat the search that has just failed.
  if (parts.radome.empty() || parts.radome == kNoRadome) return Held<NyAntenna>();
  const std::string fallback = JoinIgsName(parts.model, kNoRadome);
  // The caller's kind is kept, so an alias is searched for again as an alias and a name as a name.
  Held<NyAntenna> antenna(LookupName(factory, kind, fallback, system));
  if (antenna) {
    Warn("no antenna \"" + wanted + "\" with radome " + parts.radome + "; --radome-fallback takes \"" +
         AntennaName(*antenna.Get()) + "\", the same model with radome NONE: its calibration is "
         "not that of the radome on the antenna");
  }
  return antenna;
}

// A bare model name resolves to the model's NONE entry (the database
// library's rule); when the model has other radomes too, the person should
// know that one of them was not taken.
void NoteOtherRadomes(NyAntennaFactory& factory, const std::string& wanted, NyAntenna& antenna,
                      int system) {
  const IgsNameParts asked = SplitIgsName(wanted);
  if (!asked.radome.empty()) return;
  // The checks go by the antenna's own name rather than the text typed, since an alias may be
  // spelled differently; the argument only tells whether a radome was asked for.
  const std::string name = AntennaName(antenna);
  const IgsNameParts taken = SplitIgsName(name);
  if (taken.radome != kNoRadome) return;
  const NearAntennas near = FindNearAntennas(name, NamesOf(factory, system));
  if (near.sameModel.empty()) return;
  std::string radomes;
  for (const std::string& other : near.sameModel) {
    radomes += (radomes.empty() ? "" : ", ") + SplitIgsName(other).radome;
  }
  Warn("\"" + wanted + "\" is taken as \"" + name + "\"; the database also has model " + taken.model +
       " with radome" + (near.sameModel.size() > 1 ? "s " : " ") + radomes +
       ": give the full name for one of them");
}

}  // namespace

FoundAntenna FindAntenna(NyAntennaFactory& factory, const Invocation& invocation) {
  FoundAntenna found{Held<NyAntenna>(Lookup(factory, invocation)), false};
  // A number, a code or a suffix search has no radome to reason about, so these skip the note, the
  // fallback and the near names.
  const bool byName = !invocation.suffix && (invocation.lookup == LookupKind::kAlias ||
                                             invocation.lookup == LookupKind::kName);
  if (found.antenna) {
    // This only warns; the antenna found is returned unchanged.
    if (byName) NoteOtherRadomes(factory, invocation.antenna, *found.antenna.Get(), invocation.namingSystem);
    return found;
  }
  if (byName && invocation.radomeFallback) {
    found.antenna = FallBackToNoRadome(factory, invocation.lookup, invocation.antenna, invocation.namingSystem);
    if (found.antenna) {
      found.radomeFallback = true;
      return found;
    }
  }
  // The suffix is tested first, in the same order as in Lookup, so the message names the search
  // that was really made.
  const std::string how = invocation.suffix ? "alias with suffix \"" + *invocation.suffix + "\""
                                            : std::string(LookupLabel(invocation.lookup));
  const NearText near = byName ? DescribeNear(factory, invocation.antenna, invocation.namingSystem)
                               : NearText();
  throw CommandError(kExitFailed,
                     "no antenna \"" + invocation.antenna + "\" found by " + how +
                         (invocation.namingSystem == kNamingNone
                              ? std::string()
                              : std::string(" in naming system ") + NamingSystemLabel(invocation.namingSystem)) +
                         near.text +
                         "; run `antfac list` for the names, or try another --by or --system",
                     near.suggestions);
}

FoundAntenna FindRinexAntenna(NyAntennaFactory& factory, const std::string& antennaType,
                              bool radomeFallback) {
  // A direct hit returns without a note on other radomes, even when the header's type has none.
  FoundAntenna found{Held<NyAntenna>(factory.FindByAlias(antennaType.c_str(), kNamingRinex)), false};
  if (found.antenna) return found;
  if (radomeFallback) {
    // The kind is fixed to alias to match the search above, and so is the naming system.
    found.antenna = FallBackToNoRadome(factory, LookupKind::kAlias, antennaType, kNamingRinex);
    if (found.antenna) {
      found.radomeFallback = true;
      return found;
    }
  }
  const NearText near = DescribeNear(factory, antennaType, kNamingRinex);
  throw CommandError(kExitFailed,
                     "the header's antenna type \"" + antennaType +
                         "\" is not an antenna of the database in naming system RINEX" + near.text +
                         "; run `antfac --system rinex list`, or add it as an alias in the "
                         "database's catalogue",
                     near.suggestions);
}

}  // namespace app
