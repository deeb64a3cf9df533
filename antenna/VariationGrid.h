// Ownership of an antenna's phase-centre grid: the header and its one or two
// value arrays are allocated together by the antenna and freed together here.
#ifndef ANTFAC_ANTENNA_VARIATIONGRID_H
#define ANTFAC_ANTENNA_VARIATIONGRID_H

#include "pcvlib/PcvRecords.h"

// Frees the arrays at grid1 and grid2 (each one that is not null) and the
// header, and sets *holder to null. A null *holder is left alone.
void DiscardGrid(PhaseGridRecord** holder);

#endif  // ANTFAC_ANTENNA_VARIATIONGRID_H
