#pragma once
// The size of the text of the numbered tags that the base and roof plans
// put on their pieces: the character width and height in millimetres at a
// tag size of 1, two words of the setup's snap-plot line (its eighth word
// the height, its ninth the width).
namespace kelvor {

double TagCharWidth();
double TagCharHeight();

}  // namespace kelvor
