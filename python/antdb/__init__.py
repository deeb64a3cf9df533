"""The antfac antenna database library for Python, through ctypes over its C
interface (antdb/AntennaDatabase.h in the library's headers).

    import antdb
    db = antdb.open()                                  # the default database
    aoad = db.receiver("AOAD/M_T", "NONE")
    aoad.correction("G01", elevation=30.0, azimuth=45.0)   # metres

Angles are degrees, offsets and corrections metres. Directions may be
numbers or NumPy arrays of one shape. A Database's antennas are valid while
the Database is; reads of one Database may run on several threads. Every
failure raises antdb.Error with the library's status and message.
"""

import ctypes
import os

import numpy

from . import _library
from ._library import Error

__all__ = ["Database", "Antenna", "Grid", "Error", "open", "carrier_hz", "iono_free_coefficients"]

_lib = _library.load()

ELEVATION = 0
ZENITH = 1
_RADOME_FALLBACK = 1
_USED_INDIVIDUAL = 1
_USED_RADOME_NONE = 2
_KINDS = {0: "type mean", 1: "individual", 2: "satellite"}


def _text(value):
    return None if value is None else value.encode("utf-8")


class Grid:
    """A frequency's grid in the file's terms: zenith (satellites: nadir)
    angles zenith_start..zenith_end by zenith_step, the NOAZI row
    (`noazi`, metres) and, when azimuth_step > 0, one row per azimuth from 0
    to 360 degrees (`values`, shape (azimuth_count, zenith_count))."""

    def __init__(self, header, values):
        self.zenith_start = header.zenith_start
        self.zenith_end = header.zenith_end
        self.zenith_step = header.zenith_step
        self.zenith_count = header.zenith_count
        self.azimuth_step = header.azimuth_step
        self.azimuth_count = header.azimuth_count
        self.noazi = values[: header.zenith_count]
        self.values = (values[header.zenith_count:].reshape(header.azimuth_count, header.zenith_count)
                       if header.azimuth_count > 0 else None)


class Antenna:
    """One calibration: a receiver type mean, an individual calibration or a
    satellite antenna. `used` tells what a receiver lookup took."""

    def __init__(self, database, pointer, used=0):
        self._database = database  # keeps the handle, which owns the calibration, alive
        self._pointer = pointer
        info = _library.AntennaInfo()
        _library.check(_lib.antdb_antenna_describe(pointer, ctypes.byref(info)))
        decode = lambda value: value.decode("utf-8", "replace")
        self.kind = _KINDS[info.kind]
        self.name = decode(info.name)
        self.serial = decode(info.serial)
        self.satellite = decode(info.satellite)
        self.svn = decode(info.svn)
        self.cospar = decode(info.cospar)
        self.calibration = decode(info.calibration)
        self.table = decode(info.table)
        self.valid_from = _library.epoch_to_datetime(info.valid_from) if info.has_valid_from else None
        self.valid_until = _library.epoch_to_datetime(info.valid_until) if info.has_valid_until else None
        self.frequencies = [decode(_lib.antdb_frequency_code(pointer, k)) for k in range(info.frequency_count)]
        self.individual = bool(used & _USED_INDIVIDUAL)
        self.radome_fallback = bool(used & _USED_RADOME_NONE)

    def __repr__(self):
        what = self.satellite + " " + self.name if self.kind == "satellite" else self.name
        return "Antenna(%r, %s%s)" % (what, self.kind, " " + self.serial if self.serial else "")

    def _live(self):
        # The calibration belongs to the Database's handle: once that is
        # closed, the pointer would dangle.
        if not self._database._handle:
            raise Error(1, "the antenna's database is closed")
        return self._pointer

    def offset(self, code):
        """North, east, up (satellites x, y, z) in metres."""
        out = (ctypes.c_double * 3)()
        _library.check(_lib.antdb_offset(self._live(), _text(code), out))
        return numpy.array(out[:])

    def grid(self, code):
        header = _library.GridHeader()
        needed = ctypes.c_size_t()
        _library.check(_lib.antdb_grid_of(self._live(), _text(code), ctypes.byref(header), None, 0,
                                          ctypes.byref(needed)))
        values = numpy.empty(needed.value)
        _library.check(_lib.antdb_grid_of(self._live(), _text(code), ctypes.byref(header),
                                          values.ctypes.data_as(ctypes.POINTER(ctypes.c_double)), values.size,
                                          None))
        return Grid(header, values)

    def correction(self, code, elevation=None, azimuth=0.0, zenith=None):
        """The receiver correction in metres: offset projected onto the
        direction minus the variation. Give `elevation` or `zenith`."""
        return self._many(_lib.antdb_corrections, (_text(code),), elevation, azimuth, zenith)

    def variation(self, code, elevation=None, azimuth=0.0, zenith=None, nadir=None):
        """The phase-centre variation in metres (satellites: by `nadir`)."""
        if nadir is not None:
            zenith = nadir
        first, kind, shape, azimuths = _directions(elevation, azimuth, zenith)
        out = numpy.empty(first.size)
        for k in range(first.size):
            value = ctypes.c_double()
            _library.check(_lib.antdb_variation(self._live(), _text(code), kind, first[k], azimuths[k],
                                                ctypes.byref(value)))
            out[k] = value.value
        return _shaped(out, shape)

    def iono_free(self, code1, code2, elevation=None, azimuth=0.0, zenith=None):
        """The ionosphere-free combination of two frequencies' corrections."""
        return self._many(_lib.antdb_iono_free_corrections, (_text(code1), _text(code2)), elevation, azimuth,
                          zenith)

    def _many(self, function, codes, elevation, azimuth, zenith):
        first, kind, shape, azimuths = _directions(elevation, azimuth, zenith)
        out = numpy.empty(first.size)
        pointer = lambda array: array.ctypes.data_as(ctypes.POINTER(ctypes.c_double))
        _library.check(function(self._live(), *codes, kind, first.size, pointer(first), pointer(azimuths),
                                pointer(out)))
        return _shaped(out, shape)


def _directions(elevation, azimuth, zenith):
    if (elevation is None) == (zenith is None):
        raise ValueError("give either elevation or zenith")
    first = numpy.asarray(elevation if zenith is None else zenith, dtype=numpy.float64)
    first, azimuths = numpy.broadcast_arrays(first, numpy.asarray(azimuth, dtype=numpy.float64))
    shape = first.shape
    return (numpy.ascontiguousarray(first).ravel(), ELEVATION if zenith is None else ZENITH, shape,
            numpy.ascontiguousarray(azimuths).ravel())


def _shaped(values, shape):
    return float(values[0]) if shape == () else values.reshape(shape)


class Database:
    """An opened database; close() (or a with block) releases it."""

    def __init__(self, path=None):
        self._handle = ctypes.c_void_p()
        _library.check(_lib.antdb_open(_text(None if path is None else os.fspath(path)),
                                       ctypes.byref(self._handle)))

    def close(self):
        if self._handle and _lib is not None:
            _lib.antdb_close(self._handle)
            self._handle = ctypes.c_void_p()

    def __del__(self):
        self.close()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    @property
    def tables(self):
        count = _lib.antdb_table_count(self._handle)
        return [_lib.antdb_table_name(self._handle, k).decode("utf-8", "replace") for k in range(count)]

    def receiver(self, type, radome=None, serial=None, radome_fallback=False, table=None):
        """A receiver antenna by model and radome (or, radome None, a whole
        name); with `serial`, its individual calibration when there is one
        (then .individual is True)."""
        pointer = ctypes.c_void_p()
        used = ctypes.c_uint()
        _library.check(_lib.antdb_find_receiver(self._handle, _text(type), _text(radome), _text(serial),
                                                -1 if table is None else table,
                                                _RADOME_FALLBACK if radome_fallback else 0,
                                                ctypes.byref(pointer), ctypes.byref(used)))
        return Antenna(self, pointer, used.value)

    def satellite(self, system, prn=None, svn=None, at=None):
        """The satellite antenna of a system letter and PRN (or SVN number)
        valid at `at` (a datetime; None: the current one)."""
        if (prn is None) == (svn is None):
            raise ValueError("give either prn or svn")
        pointer = ctypes.c_void_p()
        epoch = None if at is None else ctypes.byref(_library.epoch_of(at))
        function = _lib.antdb_find_satellite_prn if svn is None else _lib.antdb_find_satellite_svn
        _library.check(function(self._handle, system.encode("ascii"), prn if svn is None else svn, epoch,
                                ctypes.byref(pointer)))
        return Antenna(self, pointer)


def open(path=None):
    """Opens a database folder or table file; None: the default database."""
    return Database(path)


def carrier_hz(code):
    value = ctypes.c_double()
    _library.check(_lib.antdb_carrier_hz(_text(code), ctypes.byref(value)))
    return value.value


def iono_free_coefficients(code1, code2):
    a1 = ctypes.c_double()
    a2 = ctypes.c_double()
    _library.check(_lib.antdb_iono_free_coefficients(_text(code1), _text(code2), ctypes.byref(a1),
                                                     ctypes.byref(a2)))
    return a1.value, a2.value
