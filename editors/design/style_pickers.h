#pragma once
// The choice of a stored window style by its name, typed into a style-name
// dialog or picked from the style pictures, with the checks a style must
// pass; and the choice of the window system a window design is made in.
#include <string>

#include "foundation/pick_lists.h"
#include "model/structures.h"

namespace kelvor {

// The style categories a window may ask for: not raked, raked with its head
// level at both ends, raked with one end higher.
constexpr int StyleNotRaked = 512;
constexpr int StyleLevelRaked = 1024;
constexpr int StyleOneEndHigher = 2048;

// The style-name dialog Dialog (Title in place of the "@" of its first line)
// on a copy of Name; its List button (F1) opens the style pictures of the
// category for Design and Candidates. A name accepted or picked must pass,
// else its message is shown and the dialog comes again: with MustExist it is
// a stored style (dialog 16); with LockCheck, unless it is Name itself, this
// station takes its edit lock (239 when another station holds it); with a
// category, its stored design is of that category (512 not raked: 119, 1024
// raked with level ends: 118, 2048 one end higher: 117; a refusal gives back
// the lock just taken). Name := the style, command 22; escape leaves Name as
// it was with command 25.
void EnterStyleName(int dialog, std::string& name, const WindowSpec& design, const PickList& candidates,
                    const std::string& title, int category, bool lockCheck, bool mustExist);

// Offered := the window-system choices (each system glazed and unglazed,
// the choice number as value) that can make the design of style StyleName:
// in conservatory and bay modes only those of systems marked for them and,
// when the structure's type keeps to its window system, the descriptor's
// own; ordered by whether the system's mark matches the design mode (a
// structure's or a window's), its sort number and its text; each text with
// three blanks at either end, "P" in place of the first where the style has
// a price grid for the choice, "C" of the second where it has a style index
// record.
void ListSystemsForDesign(const std::string& styleName, const BoxList& boxes, const WindowSpec& descriptor,
                          PickList& offered);
// "ENTER SYSTEM": those choices in a list, the descriptor's own
// preselected; the one picked becomes the descriptor's, decoded into system
// and glazing (command 22). Command 25 when none qualifies or on escape.
void EnterSystem(const std::string& styleName, const BoxList& boxes, WindowSpec& descriptor);

// Gives the design model the style-name dialog (model/editor_hooks.h).
void InitStylePickers();

}  // namespace kelvor
