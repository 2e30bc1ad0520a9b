#pragma once
// The horizontal overhang of every roof facet: how far its rafters reach
// beyond the eave on the plan, before any member is cut.
namespace kelvor {

// Roof step: each run of facets between valleys takes the start overhang of
// its first bell-end facet (else of its first facet) and carries it round
// the hips into its neighbours, so that the eaves line stays level; upright,
// flat and improper facets get none.
void CalcHOverHangs();

// The overhang a facet starts with: the eaves projection and the depth of
// the rafters as the eaves-detail code asks, and the roof system's fixed
// addition.
double StartOverhang(double pitch);

}  // namespace kelvor
