// PhaseCenterTitle: the module-wide title of every antenna's phase-centre
// method entry (method list index 0, GetMethodAt). It starts all zero; the
// shell's OpenDatabase writes it, with the bounded copy, before every open it
// tries, whatever the outcome. Written and read unguarded.
#ifndef ANTFAC_ANTENNA_PHASECENTERTITLE_H
#define ANTFAC_ANTENNA_PHASECENTERTITLE_H

enum : int { kPhaseCenterTitleSize = 50 };

extern char PhaseCenterTitle[kPhaseCenterTitleSize];

#endif  // ANTFAC_ANTENNA_PHASECENTERTITLE_H
