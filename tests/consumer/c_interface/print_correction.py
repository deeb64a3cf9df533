# A Python program on the installed module: the same antenna and direction.
import antdb

with antdb.open() as db:
    aoad = db.receiver("AOAD/M_T", "NONE")
    print("AOAD/M_T G01 at elevation 30, azimuth 45: %.6f m" % aoad.correction("G01", elevation=30.0, azimuth=45.0))
