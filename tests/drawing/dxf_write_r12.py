"""Writes an R12 drawing file with ezdxf: a line in colour 3, an arc from
270 to 90 degrees, a circle in colour 7, the text "AB" and a closed
polyline. Run with Debian's /usr/bin/python3 and its python3-ezdxf."""
import sys

import ezdxf


def main(path):
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 20), dxfattribs={"color": 3})
    msp.add_arc((0, 0), 10, 270, 90)
    msp.add_circle((100, 50), 10, dxfattribs={"color": 7})
    msp.add_text("AB", dxfattribs={"height": 10, "insert": (0, 0)})
    msp.add_polyline2d([(0, 0), (100, 0), (100, 50)], close=True)
    doc.saveas(path)


main(sys.argv[1])
