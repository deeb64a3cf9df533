"""The Python module on the same fixtures and figures as the C interface's
tests (tests/antdb/AntennaDatabaseTest.cpp)."""

import datetime
import math
import os

import numpy
import pytest

import antdb

CALIBRATIONS = os.path.join(os.environ["ANTDB_FIXTURES_DIR"], "calibrations", "calibrations.atx")
# Values are held as 32-bit floats of millimetres: 10 nm covers the rounding.
TOLERANCE = 1e-8


@pytest.fixture(scope="module")
def db():
    with antdb.open(CALIBRATIONS) as database:
        yield database


def test_default_database_gives_the_programs_figure():
    with antdb.open() as database:
        aoad = database.receiver("AOAD/M_T", "NONE")
        assert database.tables == ["NGS absolute"]
        assert aoad.correction("G01", elevation=30.0, azimuth=45.0) == pytest.approx(0.051961, abs=5e-7)
        assert aoad.correction("G02", elevation=30.0, azimuth=45.0) == pytest.approx(0.063621, abs=5e-7)


def test_open_failure_raises_with_the_reason():
    with pytest.raises(antdb.Error) as failure:
        antdb.open("/nonexistent/antdb")
    assert failure.value.status == 2
    assert "/nonexistent/antdb" in str(failure.value)


@pytest.mark.parametrize("arguments, kind, serial, individual, fallback", [
    (("TSTAZI", "NONE"), "type mean", "", False, False),
    (("TSTAZI          NONE",), "type mean", "", False, False),
    (("TSTAZI", "NONE", "12345"), "individual", "12345", True, False),
    (("TSTAZI", "NONE", "99999"), "type mean", "", False, False),
    (("TSTONLY", "NONE", "A1"), "individual", "A1", True, False),
])
def test_receiver_lookups(db, arguments, kind, serial, individual, fallback):
    antenna = db.receiver(*arguments)
    assert (antenna.kind, antenna.serial, antenna.individual, antenna.radome_fallback) == (
        kind, serial, individual, fallback)


def test_radome_fallback_is_asked_for_and_said(db):
    with pytest.raises(antdb.Error) as failure:
        db.receiver("TSTAZI", "SCIS")
    assert failure.value.status == 3
    antenna = db.receiver("TSTAZI", "SCIS", radome_fallback=True)
    assert antenna.radome_fallback and antenna.name == "TSTAZI          NONE"


def test_frequencies_offsets_and_grid(db):
    antenna = db.receiver("TSTAZI", "NONE")
    assert antenna.frequencies == ["G01", "G02", "E01", "R01"]
    assert antenna.calibration == "ROBOT Geo++ GmbH 01-JAN-20"
    numpy.testing.assert_allclose(antenna.offset("R01"), [0.0016, -0.0008, 0.0619], atol=TOLERANCE)
    grid = antenna.grid("G01")
    assert (grid.zenith_step, grid.zenith_count, grid.azimuth_step, grid.azimuth_count) == (30.0, 4, 90.0, 5)
    numpy.testing.assert_allclose(grid.noazi, [0.0, 0.0008, 0.0021, 0.0044], atol=TOLERANCE)
    assert grid.values.shape == (5, 4)
    assert grid.values[4, 3] == pytest.approx(0.0025, abs=TOLERANCE)
    assert db.receiver("TSTSTEP", "NONE").grid("G01").zenith_step == 22.5
    with pytest.raises(antdb.Error) as failure:
        antenna.offset("C07")
    assert failure.value.status == 4


@pytest.mark.parametrize("code, elevation, azimuth, variation_mm", [
    ("G01", 60.0, 90.0, 0.80),
    ("G01", 45.0, 45.0, (0.70 + 1.40 + 0.80 + 1.50) / 4),
    ("G01", 60.0, 315.0, (1.00 + 1.10) / 2),
    ("E01", 75.0, 200.0, 0.45),
])
def test_correction_is_offset_projected_minus_variation(db, code, elevation, azimuth, variation_mm):
    antenna = db.receiver("TSTAZI", "NONE")
    north, east, up = antenna.offset(code)
    e, a = math.radians(elevation), math.radians(azimuth)
    expected = (north * math.cos(a) + east * math.sin(a)) * math.cos(e) + up * math.sin(e) - variation_mm * 0.001
    assert antenna.correction(code, elevation=elevation, azimuth=azimuth) == pytest.approx(expected, abs=TOLERANCE)
    assert antenna.correction(code, zenith=90.0 - elevation, azimuth=azimuth) == antenna.correction(
        code, elevation=elevation, azimuth=azimuth)


def test_arrays_of_directions_give_the_single_corrections(db):
    antenna = db.receiver("TSTAZI", "NONE")
    elevations = numpy.array([[5.0, 37.5], [88.0, 60.0]])
    azimuths = numpy.array([[0.0, 123.0], [359.0, 90.0]])
    many = antenna.correction("G02", elevation=elevations, azimuth=azimuths)
    assert many.shape == (2, 2)
    for index in numpy.ndindex(many.shape):
        assert many[index] == antenna.correction("G02", elevation=elevations[index], azimuth=azimuths[index])
    # One azimuth for every elevation broadcasts.
    assert antenna.correction("G02", elevation=elevations, azimuth=123.0).shape == (2, 2)
    with pytest.raises(antdb.Error):
        antenna.correction("G02", elevation=[5.0, float("nan")], azimuth=0.0)


def test_ionosphere_free(db):
    a1, a2 = antdb.iono_free_coefficients("G01", "G02")
    assert a1 == pytest.approx(23716.0 / 9316.0, abs=1e-12)
    assert a2 == pytest.approx(-14400.0 / 9316.0, abs=1e-12)
    assert antdb.carrier_hz("E05") == 1176.45e6
    antenna = db.receiver("TSTAZI", "NONE")
    combined = antenna.iono_free("G01", "G02", elevation=40.0, azimuth=70.0)
    assert combined == pytest.approx(a1 * antenna.correction("G01", elevation=40.0, azimuth=70.0) +
                                     a2 * antenna.correction("G02", elevation=40.0, azimuth=70.0), abs=TOLERANCE)


@pytest.mark.parametrize("lookup, at, block", [
    ({"prn": 1}, datetime.datetime(2000, 1, 1), "BLOCK IIA"),
    ({"prn": 1}, datetime.datetime(2015, 6, 1), "BLOCK IIR-M"),
    ({"prn": 1}, None, "BLOCK IIR-M"),
    ({"svn": 32}, datetime.datetime(2001, 3, 1), "BLOCK IIA"),
    ({"prn": 1}, datetime.datetime(2009, 1, 1), None),
])
def test_satellites_by_validity_window(db, lookup, at, block):
    if block is None:
        with pytest.raises(antdb.Error):
            db.satellite("G", at=at, **lookup)
        return
    satellite = db.satellite("G", at=at, **lookup)
    assert (satellite.kind, satellite.name, satellite.satellite) == ("satellite", block, "G01")


def test_satellite_offset_validity_and_nadir_variation(db):
    satellite = db.satellite("G", prn=1, at=datetime.datetime(2005, 6, 1))
    assert satellite.svn == "G032" and satellite.cospar == "1992-079A"
    assert satellite.valid_from == datetime.datetime(1992, 11, 22)
    assert satellite.valid_until.date() == datetime.date(2008, 10, 16)
    assert satellite.offset("G01")[2] == pytest.approx(2.3195, abs=TOLERANCE)
    numpy.testing.assert_allclose(satellite.variation("G01", nadir=[7.0, 3.5]), [0.0002, -0.0003], atol=TOLERANCE)
    with pytest.raises(antdb.Error) as failure:
        satellite.correction("G01", zenith=7.0)
    assert failure.value.status == 5


def test_an_antenna_of_a_closed_database_raises():
    database = antdb.open(CALIBRATIONS)
    antenna = database.receiver("TSTAZI", "NONE")
    database.close()
    with pytest.raises(antdb.Error):
        antenna.correction("G01", elevation=30.0, azimuth=0.0)
