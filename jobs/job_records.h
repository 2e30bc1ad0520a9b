#pragma once
// The records of the job store and their stored forms, written and read
// field by field, little-endian, reals in the six-byte form.
//
// KVROP.DAT holds 800-byte blocks. Every block starts with a common head:
// the next block of its chain (32-bit, 0 = last) at 0, its kind (16-bit) at
// 4 and a text of 12, written empty, at 6. A job header is a chain of its
// header block and at most one block of customer discounts; an order is a
// chain of its order block and at most one block each of extras, custom
// texts and order discounts, in that order. Only the first bytes of a block
// hold its content; the stored forms below fill them and leave the rest of
// the 800 bytes alone. Fields the layouts do not use are written as zeros.
//
// KVROP.LNK holds the 266-byte order items, the items of one order chained
// from the order's first item through the first 32-bit integer of each.
#include <array>
#include <cstdint>

#include "foundation/counted_text.h"
#include "jobs/order_discounts.h"
#include "model/structures.h"

namespace kelvor {

constexpr int StoreBlockSize = 800;
using StoreBlock = std::array<uint8_t, StoreBlockSize>;

// Block kinds.
constexpr uint16_t BlockJobHeader = 1;
constexpr uint16_t BlockExtras = 2;
constexpr uint16_t BlockOrder = 4;
constexpr uint16_t BlockCustomerDiscounts = 8;
constexpr uint16_t BlockOrderDiscounts = 16;
constexpr uint16_t BlockCustomTexts = 32;

// The bytes of each block kind that hold its content.
constexpr int JobHeaderBytes = 507;
constexpr int OrderRecordBytes = 647;
constexpr int DiscountsBlockBytes = 319;
constexpr int ExtrasBlockBytes = 589;
constexpr int CustomTextsBlockBytes = 149;

// The common head of every block.
constexpr int NextBlockAt = 0;
constexpr int BlockKindAt = 4;
int32_t BlockNext(const uint8_t* block);
uint16_t BlockKindOf(const uint8_t* block);
// Writes the head: the next block, the kind and the empty text.
void PutBlockHead(uint8_t* block, int32_t next, uint16_t kind);

// The customer and job record; one per customer.
struct JobHeader {
  int32_t NextBlock = 0;  // the customer discounts' block, or 0
  CountedText<30> Surname;
  CountedText<30> FirstName;
  CountedText<30> NameLine3;
  CountedText<30> Company;
  std::array<CountedText<30>, 5> Address;
  CountedText<15> PostCode;
  CountedText<25> Telephone;
  CountedText<5> ShortCode;
  CountedText<10> NumberPrefix;  // its first character prefixes printed quote and order numbers
  CountedText<10> AccountsFigure;
  CountedText<10> AccountCode;
  CountedText<50> Remarks;
  double DiscountPercent = 0;  // the customer's default discount: a whole number
  double InvoicedTotal = 0;    // the gross totals of every invoice made for the customer
  // The root holders in KVROP.NDX of the job's own trees.
  int32_t OrderTree = 0;
  int32_t QuoteTree = 0;
  int32_t InvoiceTree = 0;
  int32_t ReferenceTree = 0;
  CountedText<10> NominalCode;
};

// A quote or order; dates are "DD:MM:YY", times "HH:MM".
struct OrderRecord {
  int32_t NextBlock = 0;  // the first optional block, or 0
  CountedText<12> QuoteNo;
  CountedText<12> OrderNo;    // empty while a quote
  CountedText<12> InvoiceNo;  // empty until invoiced
  CountedText<12> InvoiceDate;
  CountedText<12> QuoteDate;
  CountedText<12> QuoteTime;
  CountedText<12> OrderDate;
  CountedText<12> OrderTime;
  CountedText<12> QuoteDateRequired;
  CountedText<12> OrderDateRequired;
  CountedText<12> WorksDateRequired;
  CountedText<22> ClientRef;
  CountedText<20> UnitShape;
  CountedText<20> Contact;
  CountedText<20> SpareText;
  CountedText<20> ContactPhone;
  CountedText<20> Dimensions;
  double DiscountPercent = 0;
  double Carriage = 0;
  double OrderAmount = 0;
  CountedText<42> OrderNote1;
  CountedText<75> OrderNote2;
  std::array<CountedText<30>, 6> DeliveryAddress;
  uint8_t QuoteMode = 0;    // 1 while a quote, 0 once an order
  int32_t FirstItem = 0;    // the KVROP.LNK record of the first item, 0 = none
  int32_t HeaderRecord = 0; // the KVROP.DAT record of the order's job header
  uint8_t Printed = 0;      // a document of the order has been printed
};

// Ten extras rows; a row is empty when all four of its fields are.
constexpr int ExtrasRows = 10;
struct OrderExtras {
  std::array<CountedText<40>, ExtrasRows> Description;
  std::array<CountedText<7>, ExtrasRows> Code;
  std::array<int16_t, ExtrasRows> Quantity{};
  std::array<double, ExtrasRows> UnitPrice{};
};

// Custom text N belongs to custom field N of the setup.
constexpr int CustomTextCount = 5;
struct OrderCustomTexts {
  std::array<CountedText<25>, CustomTextCount> Text;
};

// The percentage of each discount code, of a customer or of an order.
using DiscountPercents = std::array<double, OrderDiscountCodes>;

// Item kinds.
constexpr uint8_t ItemConservatory = 0;
constexpr uint8_t ItemWindow = 1;
constexpr uint8_t ItemBay = 2;
constexpr uint8_t ItemHouse = 3;

// One item of an order.
constexpr int OrderItemSize = 266;
constexpr int OrderItemKindAt = 19;
constexpr int OrderItemDesignAt = 20;
constexpr int OrderItemWindowAt = 167;
struct OrderItem {
  int32_t NextItem = 0;  // 0 in the last
  CountedText<12> QuoteNo;  // the order's quote number when the item was added
  int16_t Quantity = 0;     // identical units: 1 for a new item
  uint8_t ItemKind = ItemConservatory;
  // The first record of its design: a design chain in KVROP.CON, .BAY or
  // .HSE, or for a window a box chain in KVROP.BOX.
  int32_t DesignStart = 0;
  uint8_t PriceKept = 0;  // re-pricing leaves the unit price alone
  double UnitPrice = 0;
  std::array<CountedText<40>, 3> ItemText;  // a window item's description lines
  CountedText<12> StyleName;                // "BESPOKE" for a bespoke window
  WindowSpec Window;                        // a window item's descriptor with its bins and batch
};

// The stored forms. The Put routines write the content bytes of their kind
// (the head with the record's next link and kind) and nothing beyond; the
// Get routines read them.
void PutJobHeader(uint8_t* block, const JobHeader& h);
JobHeader GetJobHeader(const uint8_t* block);
void PutOrderRecord(uint8_t* block, const OrderRecord& o);
OrderRecord GetOrderRecord(const uint8_t* block);
// The optional blocks: their content from +19, the head written by the
// caller of the chain.
void PutOrderExtras(uint8_t* block, const OrderExtras& e);
OrderExtras GetOrderExtras(const uint8_t* block);
void PutOrderCustomTexts(uint8_t* block, const OrderCustomTexts& t);
OrderCustomTexts GetOrderCustomTexts(const uint8_t* block);
void PutDiscounts(uint8_t* block, const DiscountPercents& d);
DiscountPercents GetDiscounts(const uint8_t* block);
void PutOrderItem(uint8_t* bytes, const OrderItem& item);
OrderItem GetOrderItem(const uint8_t* bytes);

}  // namespace kelvor
