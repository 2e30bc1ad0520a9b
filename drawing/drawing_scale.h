#pragma once
// The scale of a drawing on paper: how many drawing millimetres go to one
// paper millimetre so that a drawing fits an area of the page. The plotter
// output and the layout sheets share it.

namespace kelvor {

// The larger of the drawing's width over the area's width on paper and its
// height over the area's height (the page's millimetres from the running
// plot or print, its two sides exchanged when plots are rotated). Area width
// and height are fractions of the page. With Round the result goes up to the
// next whole number and, above 5 with the standard scales of the snap-plot
// settings on, to the next standard scale (above 250 it is kept). An area of
// 0, or a result of 0 or less or not finite, gives 1.
double ChooseDrawingScale(double drawWidth, double drawHeight, double areaWidth, double areaHeight, bool round);

}  // namespace kelvor
