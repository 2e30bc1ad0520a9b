#pragma once
// Lookups that relate the design model to the setup tables: which finishes
// an item link suits and whether a finish group has one member per finish,
// side queries and the question-script variables of the current structure.
#include <cstdint>

#include "setupdata/item_links.h"

namespace kelvor {

// The link suits finish F: F and its first finish are equal or either is 0,
// or F is one of its eleven further finishes.
bool LinkHasFinish(const ItemLink& link, int32_t f);
// Count := the links of List that suit F; NotOne := Count is not 1.
void CountFinishMatches(const ItemLinkList& list, int32_t f, int32_t& count, bool& notOne);
// Bad := some link of List names a stock group of type 7 (one member per
// finish) whose members suiting F are not exactly one.
void CheckFinishGroups(const ItemLinkList& list, int32_t f, bool& bad);

// Some plan side of the current structure has either of its end-offset
// flags set (its end dimensions are fixed).
bool AnySideFixedDims();

// Option letter N (1 = A) of the current structure; N = 0 gives true, a
// number beyond Z false.
bool IsScriptOptionSet(int32_t n);
// Number variable N (1 = A) of the current structure; 0 beyond A to Z.
int32_t ScriptNumberVariable(int32_t n);

}  // namespace kelvor
