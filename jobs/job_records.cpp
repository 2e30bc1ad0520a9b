/*
 * Converts job headers, orders, their optional blocks and order items between structs and the
 * fixed byte layouts of the data files. Each Put has a matching Get over the same offsets, so a
 * field that moves or changes length must change in both and in the table. A text of N characters
 * takes N + 1 bytes and a real takes 6. Blocks start with a common head, whereas an item has none
 * and starts with the number of the next item. The static_asserts tie parts of the tables to the
 * declared sizes.
 */
#include "jobs/job_records.h"

#include <algorithm>

#include "foundation/byte_order.h"
#include "model/window_descriptor_slot.h"

namespace kelvor {

namespace {

constexpr int HeadTextAt = 6;
// The head's text slot holds 12 characters in 13 bytes, so the payload starts at 6 + 13 = 19.
constexpr int PayloadAt = 19;

// Job header.
constexpr int SurnameAt = 19, FirstNameAt = 50, NameLine3At = 81, CompanyAt = 112, AddressAt = 143;
// Each field starts where the one before it ends: the post code's 15 characters take 16 bytes, and
// 298 + 16 = 314 is where the telephone starts.
constexpr int PostCodeAt = 298, TelephoneAt = 314, ShortCodeAt = 340, NumberPrefixAt = 346;
constexpr int AccountsFigureAt = 357, AccountCodeAt = 368, RemarksAt = 379, HeaderDiscountAt = 430;
constexpr int HeaderUnusedAt = 436, HeaderUnusedBytes = 9;
constexpr int InvoicedTotalAt = 445, OrderTreeAt = 451, QuoteTreeAt = 455, InvoiceTreeAt = 459;
constexpr int ReferenceTreeAt = 463, NominalCodeAt = 467, HeaderTailAt = 478;
// Five address lines of 31 bytes from 143 end at 298, and 29 bytes after 478 make a block of 507.
static_assert(AddressAt + 5 * 31 == PostCodeAt && HeaderTailAt + 29 == JobHeaderBytes);

// Order record.
constexpr int QuoteNoAt = 19, OrderNoAt = 32, InvoiceNoAt = 45, InvoiceDateAt = 58, QuoteDateAt = 71;
constexpr int QuoteTimeAt = 84, OrderDateAt = 97, OrderTimeAt = 110, QuoteDateRequiredAt = 123;
constexpr int OrderDateRequiredAt = 136, WorksDateRequiredAt = 149, ClientRefAt = 162;
// The unused stretches hold their place so that the fields after them keep their offsets: 185 + 8
// = 193.
constexpr int OrderUnused1At = 185, OrderUnused1Bytes = 8;
constexpr int UnitShapeAt = 193, ContactAt = 214, SpareTextAt = 235, ContactPhoneAt = 256, DimensionsAt = 277;
constexpr int OrderUnused2At = 298, OrderUnused2Bytes = 12;
constexpr int OrderDiscountAt = 310, CarriageAt = 316, OrderAmountAt = 322, OrderNote1At = 328;
constexpr int OrderNote2At = 371, DeliveryAddressAt = 447, QuoteModeAt = 633, FirstItemAt = 634;
constexpr int OrderUnused3At = 638, OrderUnused3Bytes = 4;
constexpr int HeaderRecordAt = 642, PrintedAt = 646;
// Six delivery lines of 31 bytes from 447 end at 633, and the printed mark at 646 is the last byte
// of 647.
static_assert(DeliveryAddressAt + 6 * 31 == QuoteModeAt && PrintedAt + 1 == OrderRecordBytes);

// Optional blocks.
constexpr int ExtrasDescriptionAt = 19, ExtrasCodeAt = 429, ExtrasQuantityAt = 509, ExtrasPriceAt = 529;
// Only the end of the price column is checked. The starts of the columns assume ten rows (19 + 10
// * 41 = 429, 429 + 10 * 8 = 509, 509 + 10 * 2 = 529), so a new row count means moving them too.
static_assert(ExtrasPriceAt + ExtrasRows * 6 == ExtrasBlockBytes);
constexpr int CustomTextStep = 26;
static_assert(PayloadAt + CustomTextCount * CustomTextStep == CustomTextsBlockBytes);
static_assert(PayloadAt + OrderDiscountCodes * 6 == DiscountsBlockBytes);

// Order item.
constexpr int ItemQuoteNoAt = 4, QuantityAt = 17, PriceKeptAt = 24, UnitPriceAt = 25, ItemTextAt = 31;
constexpr int StyleNameAt = 154, ItemTailAt = 242;
// The quantity ends at 19, which leaves five bytes before 24 for the one-byte kind and the
// four-byte design start.
static_assert(ItemTextAt + 3 * 41 == StyleNameAt && OrderItemWindowAt + WindowSpecSlotSize == ItemTailAt);

void Zero(uint8_t* p, int count) { std::fill(p, p + count, uint8_t{0}); }

// N is spelled out at each call and must be the length of the field that the text was stored from.
template <std::size_t N>
CountedText<N> GetText(const uint8_t* p) {
  CountedText<N> t;
  t.Load(p);
  return t;
}

}  // namespace

int32_t BlockNext(const uint8_t* block) { return GetI32(block + NextBlockAt); }
uint16_t BlockKindOf(const uint8_t* block) { return GetU16(block + BlockKindAt); }

void PutBlockHead(uint8_t* block, int32_t next, uint16_t kind) {
  PutI32(block + NextBlockAt, next);
  PutU16(block + BlockKindAt, kind);
  // The head's text is written empty, and none of the readers below takes it back.
  CountedText<12>().Store(block + HeadTextAt);
}

void PutJobHeader(uint8_t* b, const JobHeader& h) {
  PutBlockHead(b, h.NextBlock, BlockJobHeader);
  h.Surname.Store(b + SurnameAt);
  h.FirstName.Store(b + FirstNameAt);
  h.NameLine3.Store(b + NameLine3At);
  h.Company.Store(b + CompanyAt);
  for (int i = 0; i < 5; ++i) h.Address[static_cast<std::size_t>(i)].Store(b + AddressAt + 31 * i);
  h.PostCode.Store(b + PostCodeAt);
  h.Telephone.Store(b + TelephoneAt);
  h.ShortCode.Store(b + ShortCodeAt);
  h.NumberPrefix.Store(b + NumberPrefixAt);
  h.AccountsFigure.Store(b + AccountsFigureAt);
  h.AccountCode.Store(b + AccountCodeAt);
  h.Remarks.Store(b + RemarksAt);
  // Six bytes hold less than a double does, so a value can come back slightly rounded.
  PutFloat6(b + HeaderDiscountAt, h.DiscountPercent);
  // Zeroed so that whatever the buffer held before does not reach the file.
  Zero(b + HeaderUnusedAt, HeaderUnusedBytes);
  PutFloat6(b + InvoicedTotalAt, h.InvoicedTotal);
  // The numbers of the customer's own index trees. They must survive every rewrite of the header,
  // since DeleteWorkingQuote finds the quote and reference entries through them.
  PutI32(b + OrderTreeAt, h.OrderTree);
  PutI32(b + QuoteTreeAt, h.QuoteTree);
  PutI32(b + InvoiceTreeAt, h.InvoiceTree);
  PutI32(b + ReferenceTreeAt, h.ReferenceTree);
  h.NominalCode.Store(b + NominalCodeAt);
  Zero(b + HeaderTailAt, JobHeaderBytes - HeaderTailAt);
}

// The block's kind is not checked here; a caller that is unsure must look at BlockKindOf first.
JobHeader GetJobHeader(const uint8_t* b) {
  JobHeader h;
  h.NextBlock = BlockNext(b);
  h.Surname = GetText<30>(b + SurnameAt);
  h.FirstName = GetText<30>(b + FirstNameAt);
  h.NameLine3 = GetText<30>(b + NameLine3At);
  h.Company = GetText<30>(b + CompanyAt);
  for (int i = 0; i < 5; ++i) h.Address[static_cast<std::size_t>(i)] = GetText<30>(b + AddressAt + 31 * i);
  h.PostCode = GetText<15>(b + PostCodeAt);
  h.Telephone = GetText<25>(b + TelephoneAt);
  h.ShortCode = GetText<5>(b + ShortCodeAt);
  h.NumberPrefix = GetText<10>(b + NumberPrefixAt);
  h.AccountsFigure = GetText<10>(b + AccountsFigureAt);
  h.AccountCode = GetText<10>(b + AccountCodeAt);
  h.Remarks = GetText<50>(b + RemarksAt);
  h.DiscountPercent = GetFloat6(b + HeaderDiscountAt);
  h.InvoicedTotal = GetFloat6(b + InvoicedTotalAt);
  h.OrderTree = GetI32(b + OrderTreeAt);
  h.QuoteTree = GetI32(b + QuoteTreeAt);
  h.InvoiceTree = GetI32(b + InvoiceTreeAt);
  h.ReferenceTree = GetI32(b + ReferenceTreeAt);
  h.NominalCode = GetText<10>(b + NominalCodeAt);
  return h;
}

// Writes the head as well, so NextBlock must already name the first optional block, or the chain
// is cut when the record is written.
void PutOrderRecord(uint8_t* b, const OrderRecord& o) {
  PutBlockHead(b, o.NextBlock, BlockOrder);
  o.QuoteNo.Store(b + QuoteNoAt);
  o.OrderNo.Store(b + OrderNoAt);
  o.InvoiceNo.Store(b + InvoiceNoAt);
  o.InvoiceDate.Store(b + InvoiceDateAt);
  o.QuoteDate.Store(b + QuoteDateAt);
  o.QuoteTime.Store(b + QuoteTimeAt);
  o.OrderDate.Store(b + OrderDateAt);
  o.OrderTime.Store(b + OrderTimeAt);
  o.QuoteDateRequired.Store(b + QuoteDateRequiredAt);
  o.OrderDateRequired.Store(b + OrderDateRequiredAt);
  o.WorksDateRequired.Store(b + WorksDateRequiredAt);
  o.ClientRef.Store(b + ClientRefAt);
  Zero(b + OrderUnused1At, OrderUnused1Bytes);
  o.UnitShape.Store(b + UnitShapeAt);
  o.Contact.Store(b + ContactAt);
  o.SpareText.Store(b + SpareTextAt);
  o.ContactPhone.Store(b + ContactPhoneAt);
  o.Dimensions.Store(b + DimensionsAt);
  Zero(b + OrderUnused2At, OrderUnused2Bytes);
  PutFloat6(b + OrderDiscountAt, o.DiscountPercent);
  PutFloat6(b + CarriageAt, o.Carriage);
  PutFloat6(b + OrderAmountAt, o.OrderAmount);
  o.OrderNote1.Store(b + OrderNote1At);
  o.OrderNote2.Store(b + OrderNote2At);
  for (int i = 0; i < 6; ++i) o.DeliveryAddress[static_cast<std::size_t>(i)].Store(b + DeliveryAddressAt + 31 * i);
  PutU8(b + QuoteModeAt, o.QuoteMode);
  PutI32(b + FirstItemAt, o.FirstItem);
  Zero(b + OrderUnused3At, OrderUnused3Bytes);
  // Ties the order back to its customer's header record; NewQuote sets it from the current header.
  PutI32(b + HeaderRecordAt, o.HeaderRecord);
  PutU8(b + PrintedAt, o.Printed);
}

// The unused stretches are not read, so anything stored there is lost once the order is read and
// written again.
OrderRecord GetOrderRecord(const uint8_t* b) {
  OrderRecord o;
  o.NextBlock = BlockNext(b);
  o.QuoteNo = GetText<12>(b + QuoteNoAt);
  o.OrderNo = GetText<12>(b + OrderNoAt);
  o.InvoiceNo = GetText<12>(b + InvoiceNoAt);
  o.InvoiceDate = GetText<12>(b + InvoiceDateAt);
  o.QuoteDate = GetText<12>(b + QuoteDateAt);
  o.QuoteTime = GetText<12>(b + QuoteTimeAt);
  o.OrderDate = GetText<12>(b + OrderDateAt);
  o.OrderTime = GetText<12>(b + OrderTimeAt);
  o.QuoteDateRequired = GetText<12>(b + QuoteDateRequiredAt);
  o.OrderDateRequired = GetText<12>(b + OrderDateRequiredAt);
  o.WorksDateRequired = GetText<12>(b + WorksDateRequiredAt);
  o.ClientRef = GetText<22>(b + ClientRefAt);
  o.UnitShape = GetText<20>(b + UnitShapeAt);
  o.Contact = GetText<20>(b + ContactAt);
  o.SpareText = GetText<20>(b + SpareTextAt);
  o.ContactPhone = GetText<20>(b + ContactPhoneAt);
  o.Dimensions = GetText<20>(b + DimensionsAt);
  o.DiscountPercent = GetFloat6(b + OrderDiscountAt);
  o.Carriage = GetFloat6(b + CarriageAt);
  o.OrderAmount = GetFloat6(b + OrderAmountAt);
  o.OrderNote1 = GetText<42>(b + OrderNote1At);
  // The second note is longer than the first, 75 characters against 42, and its 76 bytes from 371
  // end at 447, where the delivery address starts.
  o.OrderNote2 = GetText<75>(b + OrderNote2At);
  for (int i = 0; i < 6; ++i) o.DeliveryAddress[static_cast<std::size_t>(i)] = GetText<30>(b + DeliveryAddressAt + 31 * i);
  o.QuoteMode = GetU8(b + QuoteModeAt);
  o.FirstItem = GetI32(b + FirstItemAt);
  o.HeaderRecord = GetI32(b + HeaderRecordAt);
  o.Printed = GetU8(b + PrintedAt);
  return o;
}

// Fills the payload only; the caller writes the head with PutBlockHead, since the struct carries
// neither the next block nor the kind.
void PutOrderExtras(uint8_t* b, const OrderExtras& e) {
  for (std::size_t i = 0; i < ExtrasRows; ++i) {
    const int n = static_cast<int>(i);
    // Stored column by column, not row by row: row index 2 has its description at 101, its code at
    // 445, its quantity at 513 and its price at 541.
    e.Description[i].Store(b + ExtrasDescriptionAt + 41 * n);
    e.Code[i].Store(b + ExtrasCodeAt + 8 * n);
    PutI16(b + ExtrasQuantityAt + 2 * n, e.Quantity[i]);
    PutFloat6(b + ExtrasPriceAt + 6 * n, e.UnitPrice[i]);
  }
}

OrderExtras GetOrderExtras(const uint8_t* b) {
  OrderExtras e;
  for (std::size_t i = 0; i < ExtrasRows; ++i) {
    const int n = static_cast<int>(i);
    e.Description[i] = GetText<40>(b + ExtrasDescriptionAt + 41 * n);
    e.Code[i] = GetText<7>(b + ExtrasCodeAt + 8 * n);
    e.Quantity[i] = GetI16(b + ExtrasQuantityAt + 2 * n);
    e.UnitPrice[i] = GetFloat6(b + ExtrasPriceAt + 6 * n);
  }
  return e;
}

void PutOrderCustomTexts(uint8_t* b, const OrderCustomTexts& t) {
  // Payload only, as with the extras. The text of index 4 starts at 19 + 4 * 26 = 123.
  for (std::size_t i = 0; i < CustomTextCount; ++i) t.Text[i].Store(b + PayloadAt + CustomTextStep * static_cast<int>(i));
}

OrderCustomTexts GetOrderCustomTexts(const uint8_t* b) {
  OrderCustomTexts t;
  for (std::size_t i = 0; i < CustomTextCount; ++i)
    t.Text[i] = GetText<25>(b + PayloadAt + CustomTextStep * static_cast<int>(i));
  return t;
}

void PutDiscounts(uint8_t* b, const DiscountPercents& d) {
  // The loop runs over the array's size while the block is sized by OrderDiscountCodes, so the
  // array must not be the longer one. Index 3 lies at 19 + 18 = 37.
  for (std::size_t i = 0; i < d.size(); ++i) PutFloat6(b + PayloadAt + 6 * static_cast<int>(i), d[i]);
}

DiscountPercents GetDiscounts(const uint8_t* b) {
  DiscountPercents d{};
  for (std::size_t i = 0; i < d.size(); ++i) d[i] = GetFloat6(b + PayloadAt + 6 * static_cast<int>(i));
  return d;
}

void PutOrderItem(uint8_t* b, const OrderItem& item) {
  // Byte 0 holds the next item's number, 0 at the end of the chain, so PutBlockHead must not be
  // used on an item.
  PutI32(b, item.NextItem);
  item.QuoteNo.Store(b + ItemQuoteNoAt);
  PutI16(b + QuantityAt, item.Quantity);
  PutU8(b + OrderItemKindAt, item.ItemKind);
  PutI32(b + OrderItemDesignAt, item.DesignStart);
  PutU8(b + PriceKeptAt, item.PriceKept);
  PutFloat6(b + UnitPriceAt, item.UnitPrice);
  for (int i = 0; i < 3; ++i) item.ItemText[static_cast<std::size_t>(i)].Store(b + ItemTextAt + 41 * i);
  item.StyleName.Store(b + StyleNameAt);
  PutWindowSpec(b + OrderItemWindowAt, item.Window);
  // Clears from 242 to the end of the record, so the whole item is defined whatever the buffer
  // held.
  Zero(b + ItemTailAt, OrderItemSize - ItemTailAt);
}

OrderItem GetOrderItem(const uint8_t* b) {
  OrderItem item;
  item.NextItem = GetI32(b);
  item.QuoteNo = GetText<12>(b + ItemQuoteNoAt);
  item.Quantity = GetI16(b + QuantityAt);
  // The kind decides how DesignStart is followed: CopyItemDesign reads a structure chain for some
  // kinds and a box chain for the others, so the two must stay together.
  item.ItemKind = GetU8(b + OrderItemKindAt);
  item.DesignStart = GetI32(b + OrderItemDesignAt);
  item.PriceKept = GetU8(b + PriceKeptAt);
  item.UnitPrice = GetFloat6(b + UnitPriceAt);
  for (int i = 0; i < 3; ++i) item.ItemText[static_cast<std::size_t>(i)] = GetText<40>(b + ItemTextAt + 41 * i);
  item.StyleName = GetText<12>(b + StyleNameAt);
  item.Window = GetWindowSpec(b + OrderItemWindowAt);
  return item;
}

}  // namespace kelvor
