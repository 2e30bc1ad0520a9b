// demo-jobs SOURCE DEMO: builds the demo installation's job store from
// SOURCE (data/demo/jobs.txt describes its lines) on the demo setup laid
// out in DEMO (the setup file, panel file, shapes, sites and style
// library the build puts there), through the store's own routines, and
// leaves the seven KVROP files and the four counters in DEMO.
//
// Structures are set up from their types as the program sets up a new
// one, with the size parameters and side counts of the source in place of
// the operator's answers; windows of a style take its design sized to the
// window and its defaults. Every item is priced as re-pricing prices it.
// The store is built in a working directory below DEMO and moved into
// DEMO only when it is whole and passes its integrity walk.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/structure/job_recalc.h"
#include "calc/structure/order_totals.h"
#include "calc/windows/pricing_hooks.h"
#include "model/box_chains.h"
#include "editors/styles/style_defaults.h"
#include "editors/styles/style_library.h"
#include "foundation/configuration.h"
#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "foundation/file_helpers.h"
#include "foundation/memory_blocks.h"
#include "foundation/multi_user.h"
#include "foundation/record_file.h"
#include "foundation/text_convert.h"
#include "jobs/job_numbers.h"
#include "jobs/job_store.h"
#include "jobs/job_store_check.h"
#include "jobs/order_discounts.h"
#include "jobs/order_files.h"
#include "model/box_numbering.h"
#include "model/design_chains.h"
#include "model/design_limits.h"
#include "model/editor_hooks.h"
#include "model/member_flags.h"
#include "model/module_systems.h"
#include "model/roof_queries.h"
#include "model/setup_lookups.h"
#include "model/shape_file.h"
#include "model/shape_search.h"
#include "model/structure_lists.h"
#include "model/structure_setup.h"
#include "model/window_setup.h"
#include "platform/dos_files.h"
#include "platform/input.h"
#include "platform/process.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"
#include "shell/session_vars.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/resource_file.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace fs = std::filesystem;
using namespace kelvor;

namespace {

constexpr const char* Tool = "demo-jobs";

// The design modes of new job items.
constexpr uint8_t NewConservatoryMode = 6;
constexpr uint8_t NewBayMode = 9;

struct SourceLine {
  std::string Where;  // "SOURCE:N", for messages
  std::string Word;   // the first word
  std::string Rest;   // the rest of the line, from its second word
  std::vector<std::string> Words;
};

bool Fail(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", Tool, what.c_str());
  return false;
}

// A whole number of the line's words.
bool Number(const SourceLine& line, std::size_t word, int32_t& value) {
  if (word >= line.Words.size() || line.Words[word].find_first_not_of("0123456789") != std::string::npos)
    return Fail(line.Where + ": \"" + line.Word + "\" wants a whole number as its word " + std::to_string(word + 1));
  value = TextToLong(line.Words[word]);
  return true;
}

bool Quantity(const SourceLine& line, std::size_t word, int16_t& quantity) {
  if (word >= line.Words.size() || !QuantityFromText(line.Words[word], quantity) || quantity < 1)
    return Fail(line.Where + ": the quantity must be a whole number from 1 to 32767");
  return true;
}

// The text from word N on, as typed.
std::string TextFrom(const SourceLine& line, std::size_t word) {
  std::string text = line.Rest;
  for (std::size_t i = 1; i < word && !text.empty(); ++i) {
    const std::size_t blank = text.find(' ');
    text = blank == std::string::npos ? "" : TrimLeading(text.substr(blank + 1));
  }
  return text;
}

bool Price(const std::string& where, const std::string& word, double& value) {
  if (word.empty() || word.find_first_not_of("0123456789.") != std::string::npos)
    return Fail(where + ": \"" + word + "\" is no price");
  value = TextToReal(word);
  return true;
}

// The store's files open around a write that may be refused.
bool Stored(bool (*write)(platform::DosFile&, platform::DosFile&, int32_t&), int32_t& rec) {
  OrderFilesOpen open;
  return write(OrderFiles.Index, OrderFiles.Data, rec) || Fail(JobStore.Fault);
}

// The working item priced as re-pricing prices it and appended to the
// working order.
bool AppendItem(const std::string& where) {
  OrderItem& item = JobStore.Item;
  double price = 0, cost = 0;
  if (!CalculateOrderItem(item, 1, price, cost))
    return Fail(where + ": the item does not calculate without errors" +
                (JobStore.Fault.empty() ? "" : " (" + JobStore.Fault + ")"));
  item.UnitPrice = price;
  OrderFilesOpen open;
  return AddOrderItem(OrderFiles.Items) || Fail(JobStore.Fault);
}

// A window of the style sized to Width x Height, with the style's defaults
// and the window system set up, stored as the working item's boxes.
bool AddWindow(const SourceLine& line) {
  int32_t width = 0, height = 0;
  OrderItem item;
  if (line.Words.size() < 4 || !Number(line, 1, width) || !Number(line, 2, height) || !Quantity(line, 3, item.Quantity))
    return Fail(line.Where + ": a window wants its style, width, height and quantity");
  const std::string style = line.Words[0];
  BoxList boxes;
  if (!ReadStyleDesign(style, boxes)) return Fail(line.Where + ": no style " + style);
  WindowSpec& d = item.Window;
  d.SystemChoice = 1;  // glazed
  DecodeSystemChoice(d);
  int32_t status = 0;
  FitDesignToModule(boxes, boxes, d, width, height, status);
  ApplyOutlineRake(boxes);
  AssignBoxMembers(boxes, false, d);
  NumberBoxes(boxes);
  SetStyleDefaults(style, boxes, d, false);
  d.StoredStyle = 1;
  SetupWindowWithSystem(boxes, d);
  item.ItemKind = ItemWindow;
  item.StyleName = style;
  item.ItemText[0] = TextFrom(line, 5);
  {
    OrderFilesOpen open;
    WriteBoxChain(OrderFiles.Boxes, item.DesignStart, boxes, JobStore.Order.QuoteNo);
  }
  FreeListNodes(boxes);
  JobStore.Item = item;
  return AppendItem(line.Where);
}

// A conservatory or bay of the type set up as a new structure and stored as
// the working item's design.
bool AddStructure(const SourceLine& line, uint8_t kind) {
  int32_t type = 0, size = 0;
  OrderItem item;
  if (line.Words.size() < 4 || !Number(line, 0, type) || !Number(line, 1, size) || !Quantity(line, 2, item.Quantity))
    return Fail(line.Where + ": a structure wants its type, size, quantity and name");
  StructureTable.DesignMode = kind == ItemBay ? NewBayMode : NewConservatoryMode;
  const SetupRecord* t = TableRecord(SetupTables.ConsSystems, type);
  if (!t) return Fail(line.Where + ": no structure type " + std::to_string(type));
  StructureSetup.ShapeNumber = static_cast<int16_t>(GetInt16Field(*t, ConsSystemRec::ShapeNumber));
  StructureSetup.Entered.fill(0);
  if (StructureSetup.ShapeNumber != 0) {
    StructureSetup.Entered[0] = static_cast<int16_t>(size);
    StructureSetup.Search = StructureSetup.Entered;
    if (!FindShapeRecord()) return Fail(line.Where + ": no shape of type " + std::to_string(type) + " and size " + line.Words[1]);
  } else {
    SessionVars.Settings.StructureSetupSetting = static_cast<int16_t>(size);
  }
  if (!SetupConsBay(type, [] {})) return Fail(line.Where + ": structure type " + std::to_string(type) + " cannot be set up");
  item.ItemKind = kind;
  item.StyleName = line.Words[3];
  {
    OrderFilesOpen open;
    platform::DosFile& file = kind == ItemBay ? OrderFiles.Bays : OrderFiles.Conservatories;
    if (!WriteStructureChain(file, OrderFiles.Boxes, item.DesignStart, item.StyleName))
      return Fail(line.Where + ": " + DesignChains.Fault);
  }
  FreeStructure();
  JobStore.Item = item;
  return AppendItem(line.Where);
}

bool AddExtra(const SourceLine& line) {
  std::size_t row = 0;
  while (row < ExtrasRows && (JobStore.Extras.Quantity[row] != 0 || !JobStore.Extras.Description[row].empty())) ++row;
  if (row == ExtrasRows) return Fail(line.Where + ": an order holds ten extras rows");
  if (line.Words.size() < 4 || !Quantity(line, 0, JobStore.Extras.Quantity[row]) ||
      !Price(line.Where, line.Words[1], JobStore.Extras.UnitPrice[row]))
    return Fail(line.Where + ": an extra wants its quantity, price, code and description");
  JobStore.Extras.Code[row] = line.Words[2];
  JobStore.Extras.Description[row] = TextFrom(line, 4);
  JobStore.HasExtras = true;
  return true;
}

// The quote is turned into an order as the job header screen turns it.
bool MakeOrder(const SourceLine& line) {
  OrderRecord& o = JobStore.Order;
  if (line.Words.size() != 2 || !o.OrderNo.empty()) return Fail(line.Where + ": an order wants its date and time");
  GetNextNumber(OrderCounter, o.OrderNo);
  o.QuoteMode = 0;
  o.OrderDate = line.Words[0];
  o.OrderTime = line.Words[1];
  if (!Stored(WriteOrder, JobStore.CurrentOrderRec)) return false;
  OrderFilesOpen open;
  InsertOrderNo(OrderFiles.Index);
  return true;
}

// A new quote of the working customer, written at once so that its items
// can be appended; its discount is the customer's.
bool StartQuote(const SourceLine& line) {
  if (line.Words.size() != 2) return Fail(line.Where + ": a quote wants its date and time");
  if (JobStore.CurrentHeaderRec == 0 && !Stored(WriteJobHeader, JobStore.CurrentHeaderRec)) return false;
  JobStore.Order = OrderRecord{};
  ClearJobExtras();
  ClearJobBlock32();
  ClearJobBlock16();
  JobStore.CurrentOrderRec = 0;
  OrderRecord& o = JobStore.Order;
  GetNextNumber(QuoteCounter, o.QuoteNo);
  o.QuoteDate = line.Words[0];
  o.QuoteTime = line.Words[1];
  o.QuoteMode = 1;
  o.DiscountPercent = JobStore.Header.DiscountPercent;
  return Stored(WriteOrder, JobStore.CurrentOrderRec);
}

bool SetHeaderField(const SourceLine& line, int& addressLines) {
  JobHeader& h = JobStore.Header;
  const std::string& w = line.Word;
  const std::string& t = line.Rest;
  if (w == "first") h.FirstName = t;
  else if (w == "line3") h.NameLine3 = t;
  else if (w == "company") h.Company = t;
  else if (w == "postcode") h.PostCode = t;
  else if (w == "telephone") h.Telephone = t;
  else if (w == "code") h.ShortCode = t;
  else if (w == "prefix") h.NumberPrefix = t;
  else if (w == "figure") h.AccountsFigure = t;
  else if (w == "account") h.AccountCode = t;
  else if (w == "nominal") h.NominalCode = t;
  else if (w == "remarks") h.Remarks = t;
  else if (w == "discount") h.DiscountPercent = CustomerDiscountFromText(t);
  else if (w == "address") {
    if (addressLines == 5) return Fail(line.Where + ": a customer has five address lines");
    h.Address[static_cast<std::size_t>(addressLines++)] = t;
  } else {
    return Fail(line.Where + ": \"" + w + "\" is no line of a customer");
  }
  return true;
}

bool SetOrderField(const SourceLine& line, int& deliveryLines) {
  OrderRecord& o = JobStore.Order;
  const std::string& w = line.Word;
  const std::string& t = line.Rest;
  if (w == "reference") o.ClientRef = t;
  else if (w == "shape") o.UnitShape = t;
  else if (w == "dimensions") o.Dimensions = t;
  else if (w == "contact") o.Contact = t;
  else if (w == "phone") o.ContactPhone = t;
  else if (w == "spare") o.SpareText = t;
  else if (w == "carriage") return Price(line.Where, t, o.Carriage);
  else if (w == "delivery") {
    if (deliveryLines == 6) return Fail(line.Where + ": an order has six delivery lines");
    o.DeliveryAddress[static_cast<std::size_t>(deliveryLines++)] = t;
  } else if (w == "conservatory") return AddStructure(line, ItemConservatory);
  else if (w == "bay") return AddStructure(line, ItemBay);
  else if (w == "window") return AddWindow(line);
  else if (w == "extra") return AddExtra(line);
  else if (w == "order") return MakeOrder(line);
  else return Fail(line.Where + ": \"" + w + "\" is no line of a quote");
  return true;
}

// The working quote written with what its lines gave it.
bool EndQuote() { return JobStore.CurrentOrderRec == 0 || Stored(WriteOrder, JobStore.CurrentOrderRec); }

bool ReadSource(const std::string& path, std::vector<SourceLine>& lines) {
  std::ifstream in(path);
  if (!in) return Fail("cannot read " + path);
  int n = 0;
  for (std::string text; std::getline(in, text);) {
    ++n;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    text = TrimBoth(text);
    if (text.empty() || text[0] == '#') continue;
    SourceLine line;
    line.Where = path + ":" + std::to_string(n);
    const std::size_t blank = text.find(' ');
    line.Word = text.substr(0, blank);
    line.Rest = blank == std::string::npos ? "" : TrimLeading(text.substr(blank + 1));
    for (int w = 1; w <= CountWords(line.Rest); ++w) line.Words.push_back(GetWord(line.Rest, w));
    lines.push_back(std::move(line));
  }
  return true;
}

bool BuildStore(const std::vector<SourceLine>& lines) {
  bool inQuote = false, customer = false;
  int addressLines = 0, deliveryLines = 0;
  for (const SourceLine& line : lines) {
    if (line.Word == "customer") {
      if (!EndQuote()) return false;
      if (customer && JobStore.CurrentHeaderRec == 0 && !Stored(WriteJobHeader, JobStore.CurrentHeaderRec)) return false;
      JobStoreInit();
      JobStore.Header.Surname = line.Rest;
      customer = true;
      inQuote = false;
      addressLines = 0;
    } else if (!customer) {
      return Fail(line.Where + ": the source starts with a customer");
    } else if (line.Word == "quote") {
      if (!EndQuote() || !StartQuote(line)) return false;
      inQuote = true;
      deliveryLines = 0;
    } else if (!(inQuote ? SetOrderField(line, deliveryLines) : SetHeaderField(line, addressLines))) {
      return false;
    }
  }
  return EndQuote() && (JobStore.CurrentHeaderRec != 0 || Stored(WriteJobHeader, JobStore.CurrentHeaderRec));
}

// The units a structure's set-up and its calculation need, started as the
// program starts them, on a headless screen that no operator answers.
void StartUnits(const std::string& demo, const std::string& work) {
  setenv("TQDISPLAY", "headless", 1);
  BaseUnitInit();
  DosFilesInit();
  RecordFilesInit();
  AllowFileGrowth();
  MathsInit();
  Env.DataDirectory = Env.ScratchDirectory = Env.PersonalDirectory = work;
  Env.SetupDirectory = demo;
  platform::InputInit();
  KeyboardUnitInit();
  InitWindowUnit();
  InitScreenUnit();
  StartGraphics();
  InitMouse();
  OpenResourceFile((fs::path(platform::OwnProgramPath()).parent_path().parent_path() / "KELVOR.CSC").string());
  SetupFileInit();
  SetupTablesInit();
  TextListsInit();
  FixedBlocksInit();
  LoadSetupFile();
  AfterSetupLoad();
  InitStructureTable();
  ShapeFileInit();
  GeometryUnitInit();
  ShapeFiles.Directory = demo;
  StyleLibraryInit();
  InitSessionVars();
  InitStructureSetup();
  InitModuleSystems();
  InitEditorHooks();
  InitStyleDefaults();
  InitWindowPricing();
  InitJobRecalculation();
  InitBDList();
  Totals = TotalSets{};
  OrderFilesInit();
  JobStoreInit();
}

// The store and the counters made in Work, whole, then moved into Demo.
bool Build(const std::string& source, const std::string& demo, const std::string& work) {
  std::vector<SourceLine> lines;
  if (!ReadSource(source, lines)) return false;
  for (const char* name : {StyleIndexFileName, StyleBoxFileName, PriceListFileName, StyleIndexRecordFileName})
    fs::copy_file(fs::path(demo) / name, fs::path(work) / name, fs::copy_options::overwrite_existing);
  if (int rc = CreateJobStore(work)) return Fail("cannot lay out the store in " + work + ": I/O result " + std::to_string(rc));
  const std::vector<std::string> counters = {QuoteCounter, OrderCounter, InvoiceCounter, BatchCounter};
  for (const std::string& counter : counters) std::ofstream(work + counter + ".NUM", std::ios::binary).write("\0\0\0\0", 4);
  StartUnits(demo, work);
  if (!BuildStore(lines)) return false;
  const JobStoreCheck check = CheckJobStore();
  if (!check.Fault.empty()) return Fail("the store fails its walk: " + check.Fault);
  std::vector<std::string> made = counters;
  for (std::string& name : made) name += ".NUM";
  for (const char* name : {"KVROP.NDX", "KVROP.DAT", "KVROP.LNK", "KVROP.BOX", "KVROP.HSE", "KVROP.CON", "KVROP.BAY"})
    made.push_back(name);
  for (const std::string& name : made)
    if (platform::RenameFile(work + name, demo + name) != platform::IoOk) return Fail("cannot write " + demo + name);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: demo-jobs SOURCE DEMO\n");
    return 2;
  }
  StartupGlobalsInit(argv[0]);
  ErrorUnitInit();
  std::string demo = fs::absolute(argv[2]).lexically_normal().string();
  if (demo.back() != '/') demo += '/';
  const std::string work = demo + "demo-jobs.tmp/";
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work, ec);
  if (ec) return Fail("cannot make " + work) ? 0 : 1;
  bool built = false;
  const fs::path before = fs::current_path();
  try {
    // The panel file, the shapes and the sites are read from the current
    // directory.
    fs::current_path(demo);
    built = Build(fs::absolute(before / argv[1]).string(), demo, work);
  } catch (const FatalExit&) {
    std::string lines;
    for (const PickListNode& n : ErrorLog.LastErrorList.Nodes) lines += " " + n.Text.value_or("");
    Fail("a fatal error:" + lines);
  } catch (const ProgramEnd&) {
    Fail("the set-up asked the operator something");
  }
  CloseResourceFile();
  fs::current_path(before);
  fs::remove_all(work, ec);
  return built ? 0 : 1;
}
