#pragma once
// The size of the texts of the number and letter tags that the parts lists'
// plans (roof, base) carry: the character width and height in millimetres
// at tag size 1, words 9 and 8 of the setup's snap-plot line.
namespace kelvor {

double TagCharWidth();
double TagCharHeight();

}  // namespace kelvor
