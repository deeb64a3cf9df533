"""Loading libpcvlib and declaring the C interface's functions and structs
for ctypes, as antdb/AntennaDatabase.h declares them."""

import ctypes
import datetime
import os

from . import _location


class Error(Exception):
    """A failure of the library: `status` is its antdb_status value."""

    def __init__(self, status, message):
        super().__init__(message)
        self.status = status


class Epoch(ctypes.Structure):
    _fields_ = [("year", ctypes.c_int), ("month", ctypes.c_int), ("day", ctypes.c_int),
                ("hour", ctypes.c_int), ("minute", ctypes.c_int), ("second", ctypes.c_double)]


class AntennaInfo(ctypes.Structure):
    _fields_ = [("kind", ctypes.c_int), ("name", ctypes.c_char_p), ("serial", ctypes.c_char_p),
                ("satellite", ctypes.c_char_p), ("svn", ctypes.c_char_p), ("cospar", ctypes.c_char_p),
                ("calibration", ctypes.c_char_p), ("table", ctypes.c_char_p),
                ("has_valid_from", ctypes.c_int), ("valid_from", Epoch),
                ("has_valid_until", ctypes.c_int), ("valid_until", Epoch),
                ("frequency_count", ctypes.c_int)]


class GridHeader(ctypes.Structure):
    _fields_ = [("zenith_start", ctypes.c_double), ("zenith_end", ctypes.c_double),
                ("zenith_step", ctypes.c_double), ("zenith_count", ctypes.c_int),
                ("azimuth_step", ctypes.c_double), ("azimuth_count", ctypes.c_int)]


_lib = None


def load():
    """The library: $ANTDB_LIBRARY, else the one installed with this package
    (the build tree's stage directory mirrors the installed layout)."""
    global _lib
    if _lib is not None:
        return _lib
    path = os.environ.get("ANTDB_LIBRARY") or os.path.normpath(
        os.path.join(os.path.dirname(os.path.abspath(__file__)), _location.LIBRARY_FROM_PACKAGE))
    lib = ctypes.CDLL(path)
    p, d, i, u, s = ctypes.c_void_p, ctypes.POINTER(ctypes.c_double), ctypes.c_int, ctypes.c_uint, ctypes.c_size_t
    text = ctypes.c_char_p
    signatures = {
        "antdb_last_error": (text, []),
        "antdb_open": (i, [text, ctypes.POINTER(p)]),
        "antdb_close": (None, [p]),
        "antdb_table_count": (i, [p]),
        "antdb_table_name": (text, [p, i]),
        "antdb_find_receiver": (i, [p, text, text, text, i, u, ctypes.POINTER(p), ctypes.POINTER(u)]),
        "antdb_find_satellite_prn": (i, [p, ctypes.c_char, i, ctypes.POINTER(Epoch), ctypes.POINTER(p)]),
        "antdb_find_satellite_svn": (i, [p, ctypes.c_char, i, ctypes.POINTER(Epoch), ctypes.POINTER(p)]),
        "antdb_antenna_describe": (i, [p, ctypes.POINTER(AntennaInfo)]),
        "antdb_frequency_code": (text, [p, i]),
        "antdb_offset": (i, [p, text, d]),
        "antdb_grid_of": (i, [p, text, ctypes.POINTER(GridHeader), d, s, ctypes.POINTER(s)]),
        "antdb_variation": (i, [p, text, i, ctypes.c_double, ctypes.c_double, d]),
        "antdb_corrections": (i, [p, text, i, s, d, d, d]),
        "antdb_carrier_hz": (i, [text, d]),
        "antdb_iono_free_coefficients": (i, [text, text, d, d]),
        "antdb_iono_free_corrections": (i, [p, text, text, i, s, d, d, d]),
    }
    for name, (result, arguments) in signatures.items():
        function = getattr(lib, name)
        function.restype = result
        function.argtypes = arguments
    _lib = lib
    return lib


def check(status):
    if status != 0:
        raise Error(status, _lib.antdb_last_error().decode("utf-8", "replace"))


def epoch_of(moment):
    return Epoch(moment.year, moment.month, moment.day, moment.hour, moment.minute,
                 moment.second + moment.microsecond / 1e6)


def epoch_to_datetime(epoch):
    whole = int(epoch.second)
    return datetime.datetime(epoch.year, epoch.month, epoch.day, epoch.hour, epoch.minute, min(whole, 59),
                             min(int(round((epoch.second - whole) * 1e6)), 999999))
