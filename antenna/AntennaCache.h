// The antenna cache: at most one live CAntenna per antenna number, shared by
// every holder. g_antennaCache is indexed by antenna number.
//
// Invariants:
// - entry n is non-null exactly when a CAntenna whose record.number is n is
//   alive, and then it points to that object;
// - the entries are not references: the cache adds one reference only on
//   behalf of the caller it returns an object to;
// - the table only grows while the module is loaded (one entry past the
//   largest number ever cached).
//
// Not thread-safe: the host calls from one thread at a time.
#ifndef ANTFAC_ANTENNA_ANTENNACACHE_H
#define ANTFAC_ANTENNA_ANTENNACACHE_H

#include "antenna/CAntenna.h"
#include "antenna/CBag.h"
#include "pcvlib/PcvRecords.h"

// Defined with the module's other static objects (shell/ModuleState.cpp).
extern CBag<CAntenna*> g_antennaCache;

// The live antenna for record.number, or a new one made from `record`, with
// one reference for the caller. Never null. A number that cannot index the
// table (negative, or INT_MAX, whose count would not fit an int) gets a new
// object of its own on every call, which the table never holds.
// Out of memory: std::bad_alloc; no reference is taken, the entry stays null.
CAntenna* FindOrCreateAntenna(const AntennaRecord& record);

// The live antenna for `number` with one reference for the caller, or null.
// Never asks the library.
CAntenna* FindAntennaByNumber(int number);

// Clears entry `number`; numbers outside the table are ignored. Called only by
// CAntenna's last release.
void RemoveAntenna(int number);

// Called by the module's tear-down just before g_antennaCache is destroyed:
// from then on RemoveAntenna does nothing, so that an antenna released after
// the module's tear-down never touches the destroyed table.
void MarkAntennaCacheTornDown();

#endif  // ANTFAC_ANTENNA_ANTENNACACHE_H
