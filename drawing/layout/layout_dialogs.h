#pragma once
// The sheet layout chosen and set up from the 3D view (F3): the layout's
// name (a layout of the current directory, or a new one copied from one),
// with or without the settings kept for it; then one element at a time
// from the element list: a view box's caption, detail and the current
// view (US and BR boxes) or its drawing file (DX boxes), a block's texts,
// a title block's text file. What is set here is written to the layout's
// settings file when the 3D view is left.
#include <cstdint>
#include <string>

#include "foundation/pick_lists.h"

namespace kelvor {

constexpr int LayoutNotFoundBox = 148;
constexpr int LayoutNameDialog = 149;
constexpr int UseLayoutSettingsBox = 150;
constexpr int JobViewDialog = 151;
constexpr int ViewDetailsDialog = 152;
constexpr int ViewCaptionDialog = 153;
constexpr int BaseViewDialog = 154;
constexpr int BlockTextsDialog = 155;
constexpr int16_t BlockTextsForm = 167;
constexpr int16_t BlockTextsTitle = 375;

// The list positions, kept for the whole run.
struct LayoutDialogState {
  int32_t LayoutPosition = 1;
  int32_t ElementPosition = 1;
  int16_t Box = 0;  // the view box, block or title block being edited (from 1)
};
extern LayoutDialogState LayoutDialogs;

// The layout name dialog and what follows it; the command code is 25 when
// the operator gave up, and nothing has changed then. Otherwise the name is
// the layout in use, read with its orientation bars and, when chosen, its
// settings.
void ChooseLayout();
// The layouts to choose from, titled "SELECT LAYOUT" and Suffix: the name
// chosen; "" with the command code 25 when there is none or on Escape.
std::string SelectLayoutFile(const std::string& suffix);
// The element list of the layout in use; one element edited.
void EditLayout();
// The element list: the view boxes (values 1 up), the blocks and the title
// blocks after them, each "* " when set, else two blanks, then its caption.
void BuildLayoutElementList(PickList& list);

// One element edited, numbered from 1 within its kind.
void EditJobView(int16_t n);
void EditViewDetails(int16_t n);
void EditBaseView(int16_t n);
void SelectViewDrawing(int16_t n);
void EditBlockTexts(int16_t n);
void SelectTitleDrawing(int16_t n);

// The dialog procedures, on the box, block or title block being edited.
int LoadJobViewForm();
int StoreJobViewForm();
int LoadViewDetails();
int StoreViewDetails();
int LoadCaptionForm();
int StoreCaptionForm();
int LoadBaseViewForm();
int StoreBaseViewForm();
int LoadBlockTexts();
int StoreBlockTexts();

// A file's entry in a choice of drawings: a DXF file that opens with a
// comment (its first line "999", blanks around it ignored) is listed under
// its second line; any other under its name.
std::string DrawingEntryText(const std::string& path, const std::string& name);

// The unit initialisation: both lists start at their first entry.
void InitLayoutDialogs();

}  // namespace kelvor
