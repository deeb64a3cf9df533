// The unknown external antenna's two fixed texts: "Unknown Ext", its name in
// the database and the name by which an antenna recognises itself as the
// unknown one, and "Unknown External", its long name. The antenna answers
// with them for the unknown one; the factory reports them and resolves every
// name that stands for no known antenna to the first.
//
// Module constants: callers that receive them through the factory must not
// change or free them.
#ifndef ANTFAC_ANTENNA_UNKNOWNANTENNA_H
#define ANTFAC_ANTENNA_UNKNOWNANTENNA_H

extern const char kUnknownAntennaName[];      // "Unknown Ext"
extern const char kUnknownAntennaLongName[];  // "Unknown External"

#endif  // ANTFAC_ANTENNA_UNKNOWNANTENNA_H
