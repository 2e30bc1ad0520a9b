/*
 * Holds the state the roof steps share and fills the put arguments they work with. The end cuts
 * live in one global, so a member's values stay until ClearEndCuts resets them, and MemberPut
 * copies whatever the record holds at that moment. Error bytes and finishes come from the current
 * structure, so it must be the one being calculated.
 */
#include "calc/roof/roof_step_state.h"

#include "model/structures.h"

namespace kelvor {

RoofStepState RoofStep;

uint8_t& RoofErrorByte(int n) {
  // The checked access throws when the number falls outside the flags instead of writing past
  // them.
  return CurrentStructure().CalculationFlags.at(static_cast<std::size_t>(RoofErrorFlagsStart + n));
}

void SetRoofError(int n) { RoofErrorByte(n) = 1; }

void ClearEndCuts() { RoofStep.EndCuts = {}; }

void SetAngledEnd(EndCutRecord& cut, int end, double angle) {
  // End must be 0 or 1, the two slots of each array.
  cut.Angles[static_cast<std::size_t>(end)] = angle;
  cut.Codes[static_cast<std::size_t>(end)] = 2;
}

PutArgs MemberPut(const EndCutRecord& cut) {
  PutArgs args;
  SetPutEnds(args, cut.Codes[0], cut.Codes[1], cut.Angles[0], cut.Angles[1]);
  args.Extra1 = cut.Extras[0];
  args.Extra2 = cut.Extras[1];
  args.Extra3 = cut.Extras[2];
  args.Extra4 = cut.Extras[3];
  args.Extra5 = cut.FurtherExtras[0];
  args.Extra6 = cut.FurtherExtras[1];
  args.Finish = CurrentStructure().Finish;
  return args;
}

PutArgs SideItemArgs(const PlanSide& side, double secondDimension, double length, int16_t reference, int16_t origin) {
  PutArgs args;
  args.Reference = reference;
  args.Finish = CurrentStructure().Finish;
  args.SecondDimension = secondDimension;
  args.Component = side.GutterMember;
  args.Side = side.OwnNumber;
  args.FirstLength = args.SecondLength = length;
  args.Origin = origin;
  return args;
}

PutArgs OnceItemPut(int16_t origin) {
  PutArgs args;
  args.EndCode1 = args.EndCode2 = 3;
  args.Finish = CurrentStructure().Finish;
  args.SecondDimension = 0;
  args.FirstLength = 1;
  args.Origin = origin;
  return args;
}

std::string RoofPlace(int32_t facet, const std::string& member) {
  std::string place = "structure " + std::to_string(StructureTable.CurrentSlot) + ", facet " + std::to_string(facet);
  // Structure 2, facet 3 and member "hip" give "structure 2, facet 3, hip".
  return member.empty() ? place : place + ", " + member;
}

}  // namespace kelvor
