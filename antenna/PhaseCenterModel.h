// The angle reduction of the phase-centre grid look-up.
#ifndef ANTFAC_ANTENNA_PHASECENTERMODEL_H
#define ANTFAC_ANTENNA_PHASECENTERMODEL_H

// |radians| in degrees, brought into [0, period] as subtracting `period`
// while the angle exceeds it would, but in bounded time: an angle exactly on
// a multiple of the period stays at the period, and a negative angle counts
// by its absolute value. An angle whose degrees overflow a double is reduced
// in radians first (a direction that far out has no meaningful digits left).
// REQUIRES: radians is finite; period > 0 (degrees: elevEnd or 360).
double ReduceGridAngle(double radians, double period);

#endif  // ANTFAC_ANTENNA_PHASECENTERMODEL_H
