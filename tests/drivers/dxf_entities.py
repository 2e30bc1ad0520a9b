"""Reads a DXF file with ezdxf and lists what it holds, one line a thing:
the page limits of its header, then each entity of the model space with its
layer, colour and geometry, numbers with one decimal. Run with Debian's
/usr/bin/python3 and its python3-ezdxf."""
import sys

import ezdxf


def num(x):
    return "%.1f" % x


def point(p):
    return num(p[0]) + "," + num(p[1])


def main(path):
    doc = ezdxf.readfile(path)
    print("LIMMAX", point(doc.header["$LIMMAX"]), "EXTMAX", point(doc.header["$EXTMAX"]))
    for e in doc.modelspace():
        kind, d = e.dxftype(), e.dxf
        head = [kind, d.layer, str(d.color)]
        if kind == "LINE":
            rest = [point(d.start), point(d.end)]
        elif kind == "CIRCLE":
            rest = [point(d.center), num(d.radius)]
        elif kind == "ARC":
            rest = [point(d.center), num(d.radius), num(d.start_angle), num(d.end_angle)]
        elif kind == "TEXT":
            rest = [point(d.insert), num(d.height), num(d.width), repr(d.text)]
        else:
            rest = []
        print(" ".join(head + rest))


main(sys.argv[1])
