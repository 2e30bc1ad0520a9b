// The stored forms of the job store's records: byte images written by hand
// from the layout tables, read field by field and written back unchanged.
#include <gtest/gtest.h>

#include "jobs/job_records.h"
#include "tests/jobs/job_store_support.h"

namespace kelvor {
namespace {

using test::ByteImage;

// Every byte of the content, so that a field written at a wrong place or
// not at all shows.
void ExpectSameBytes(const std::vector<uint8_t>& written, const std::vector<uint8_t>& image, std::size_t count) {
  // ASSERT_EQ stops at the first differing byte but leaves only this helper, so the calling test
  // goes on. Both vectors must hold at least count bytes.
  for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(written[i], image[i]) << "byte " << i;
}

TEST(JobRecordsTest, HeaderReadsAndWritesItsHandImage) {
  ByteImage b(StoreBlockSize);
  b.Int32(0, 37);  // the customer discounts' block
  // No field is checked against this value, but the byte comparison below still requires a 1 to be
  // written here.
  b.Int16(4, 1);
  // A text is a length byte followed by its characters. The next text starts at 50, so this one
  // has 31 bytes: the length and up to 30 characters.
  b.Text(19, "HOLLOWAY");
  b.Text(50, "MARGARET");
  b.Text(81, "MRS");
  b.Text(112, "HOLLOWAY FARMS");
  // The five lines start at 143, 174, 205, 236 and 267, and the last ends where the post code
  // begins, at 298.
  for (int i = 0; i < 5; ++i) b.Text(143 + 31 * i, "ADDRESS " + std::to_string(i + 1));
  b.Text(298, "NN16 8QT");
  b.Text(314, "01536 410922");
  b.Text(340, "HOL");
  b.Text(346, "HG");
  b.Text(357, "1250");
  b.Text(368, "HOL001");
  // Fifty characters fill the field to its end: 379 + 1 + 50 = 430, where the next real starts. A
  // field read or written one byte short would show.
  b.Text(379, std::string(50, 'R'));
  // A real takes six bytes, so 436 to 444 stay zero before the next one at 445, and the writer has
  // to produce those zeros too.
  b.Real(430, test::Real7);
  b.Real(445, test::Real600);
  b.Int32(451, 13);
  b.Int32(455, 14);
  b.Int32(459, 15);
  b.Int32(463, 16);
  b.Text(467, "4000");

  const JobHeader h = GetJobHeader(b.data());
  EXPECT_EQ(h.NextBlock, 37);
  EXPECT_EQ(h.Surname.str(), "HOLLOWAY");
  EXPECT_EQ(h.FirstName.str(), "MARGARET");
  EXPECT_EQ(h.NameLine3.str(), "MRS");
  EXPECT_EQ(h.Company.str(), "HOLLOWAY FARMS");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(h.Address[static_cast<std::size_t>(i)].str(), "ADDRESS " + std::to_string(i + 1));
  EXPECT_EQ(h.PostCode.str(), "NN16 8QT");
  EXPECT_EQ(h.Telephone.str(), "01536 410922");
  EXPECT_EQ(h.ShortCode.str(), "HOL");
  EXPECT_EQ(h.NumberPrefix.str(), "HG");
  EXPECT_EQ(h.AccountsFigure.str(), "1250");
  EXPECT_EQ(h.AccountCode.str(), "HOL001");
  EXPECT_EQ(h.Remarks.str(), std::string(50, 'R'));
  // 7 and 600 have exact binary forms, so the reals can be compared without a tolerance.
  EXPECT_EQ(h.DiscountPercent, 7);
  EXPECT_EQ(h.InvoicedTotal, 600);
  EXPECT_EQ(h.OrderTree, 13);
  EXPECT_EQ(h.QuoteTree, 14);
  EXPECT_EQ(h.InvoiceTree, 15);
  EXPECT_EQ(h.ReferenceTree, 16);
  EXPECT_EQ(h.NominalCode.str(), "4000");

  // The head's content written back; the rest of the block left alone.
  std::vector<uint8_t> written(StoreBlockSize, 0xEE);
  // The buffer starts as 0xEE, so a byte the writer skips is found even where the image holds
  // zero. Short texts must therefore be padded: HOLLOWAY ends at byte 27, and 28 to 49 have to be
  // written as zeros.
  PutJobHeader(written.data(), h);
  ExpectSameBytes(written, b.Bytes, JobHeaderBytes);
  // The first byte after the content keeps its filling, which shows that the writer stops at
  // JobHeaderBytes.
  EXPECT_EQ(written[JobHeaderBytes], 0xEE);
}

TEST(JobRecordsTest, OrderReadsAndWritesItsHandImage) {
  ByteImage b(StoreBlockSize);
  b.Int32(0, 41);
  b.Int16(4, 4);
  const std::vector<std::pair<std::size_t, std::string>> texts = {
      {19, "000042"},   {32, "000017"},   {45, "000009"},   {58, "31:01:27"},  {71, "02:12:26"},
      {84, "09:15"},    {97, "04:12:26"}, {110, "14:40"},   {123, "20:12:26"}, {136, "15:01:27"},
      {149, "08:01:27"}, {162, "KITCHEN EXTENSION REAR"}, {193, "VICTORIAN"}, {214, "MR HOLLOWAY"},
      {235, "SPARE"},   {256, "07700 900123"}, {277, "3500 X 3200"}, {328, std::string(42, 'A')},
      {371, std::string(75, 'B')}};
  // The offsets leave no room between neighbours: a number field runs from 19 to 31 and the next
  // starts at 32. The two notes fill their fields completely, 328 + 43 = 371 and 371 + 76 = 447,
  // where the delivery lines begin.
  for (const auto& [at, text] : texts) b.Text(at, text);
  b.Real(310, test::Real12_5);
  b.Real(316, test::Real40);
  b.Real(322, test::Real600);
  for (int i = 0; i < 6; ++i) b.Text(447 + 31 * i, "DELIVERY " + std::to_string(i + 1));
  // Zero marks an order and 1 a quote. The image is already zero here; the line states the value
  // that is checked below.
  b.Bytes[633] = 0;
  // The four bytes from 638 to 641, between this number and the header's record, stay zero and
  // must be written as such.
  b.Int32(634, 58);
  b.Int32(642, 3);
  b.Bytes[646] = 1;

  const OrderRecord o = GetOrderRecord(b.data());
  EXPECT_EQ(o.NextBlock, 41);
  EXPECT_EQ(o.QuoteNo.str(), "000042");
  EXPECT_EQ(o.OrderNo.str(), "000017");
  EXPECT_EQ(o.InvoiceNo.str(), "000009");
  EXPECT_EQ(o.InvoiceDate.str(), "31:01:27");
  EXPECT_EQ(o.QuoteDate.str(), "02:12:26");
  EXPECT_EQ(o.QuoteTime.str(), "09:15");
  EXPECT_EQ(o.OrderDate.str(), "04:12:26");
  EXPECT_EQ(o.OrderTime.str(), "14:40");
  EXPECT_EQ(o.QuoteDateRequired.str(), "20:12:26");
  EXPECT_EQ(o.OrderDateRequired.str(), "15:01:27");
  EXPECT_EQ(o.WorksDateRequired.str(), "08:01:27");
  EXPECT_EQ(o.ClientRef.str(), "KITCHEN EXTENSION REAR");
  EXPECT_EQ(o.UnitShape.str(), "VICTORIAN");
  EXPECT_EQ(o.Contact.str(), "MR HOLLOWAY");
  EXPECT_EQ(o.SpareText.str(), "SPARE");
  EXPECT_EQ(o.ContactPhone.str(), "07700 900123");
  EXPECT_EQ(o.Dimensions.str(), "3500 X 3200");
  EXPECT_EQ(o.DiscountPercent, 12.5);
  EXPECT_EQ(o.Carriage, 40);
  EXPECT_EQ(o.OrderAmount, 600);
  EXPECT_EQ(o.OrderNote1.str(), std::string(42, 'A'));
  EXPECT_EQ(o.OrderNote2.str(), std::string(75, 'B'));
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(o.DeliveryAddress[static_cast<std::size_t>(i)].str(), "DELIVERY " + std::to_string(i + 1));
  EXPECT_EQ(o.QuoteMode, 0);
  EXPECT_EQ(o.FirstItem, 58);
  EXPECT_EQ(o.HeaderRecord, 3);
  EXPECT_EQ(o.Printed, 1);

  std::vector<uint8_t> written(StoreBlockSize, 0xEE);
  PutOrderRecord(written.data(), o);
  // As with the header, the 0xEE filling exposes gaps left unwritten, and the byte after the
  // content must survive.
  ExpectSameBytes(written, b.Bytes, OrderRecordBytes);
  EXPECT_EQ(written[OrderRecordBytes], 0xEE);
}

TEST(JobRecordsTest, OptionalBlocksReadAndWriteTheirHandImages) {
  // Extras, column by column: descriptions at +19, codes at +429,
  // quantities at +509, unit prices at +529.
  ByteImage extras(StoreBlockSize);
  extras.Text(19, "SKIP HIRE");
  // The tenth row shows the column's step: 19 + 41 * 9 = 388, and its 40 characters and length
  // byte end at 429, where the codes begin.
  extras.Text(19 + 41 * 9, std::string(40, 'D'));
  extras.Text(429, "SKIP");
  extras.Text(429 + 8 * 9, "LAST");
  extras.Int16(509, 3);
  // Int16 takes an unsigned value, so -2 is stored as 0xFFFE and has to come back with its sign.
  extras.Int16(509 + 2 * 9, static_cast<uint16_t>(-2));
  extras.Real(529, test::Real40);
  extras.Real(529 + 6 * 9, test::RealMinus25);
  const OrderExtras e = GetOrderExtras(extras.data());
  EXPECT_EQ(e.Description[0].str(), "SKIP HIRE");
  EXPECT_EQ(e.Description[9].str(), std::string(40, 'D'));
  EXPECT_EQ(e.Code[0].str(), "SKIP");
  EXPECT_EQ(e.Code[9].str(), "LAST");
  EXPECT_EQ(e.Quantity[0], 3);
  EXPECT_EQ(e.Quantity[9], -2);
  EXPECT_EQ(e.UnitPrice[0], 40);
  EXPECT_EQ(e.UnitPrice[9], -25);
  // The rows between the first and last were left zero and must read as empty; a wrong step in a
  // column could bring a neighbour's bytes into them.
  for (std::size_t row = 1; row < 9; ++row) {
    EXPECT_TRUE(e.Description[row].empty() && e.Code[row].empty());
    EXPECT_EQ(e.Quantity[row], 0);
    EXPECT_EQ(e.UnitPrice[row], 0);
  }
  // This buffer starts as zeros, unlike those of the other records, so the comparison finds
  // misplaced or missing values but not zero bytes the writer leaves alone.
  std::vector<uint8_t> written(StoreBlockSize, 0);
  PutOrderExtras(written.data(), e);
  ExpectSameBytes(written, extras.Bytes, ExtrasBlockBytes);

  // Custom texts at +19, +45, +71, +97 and +123.
  ByteImage custom(StoreBlockSize);
  const std::array<std::size_t, 5> at = {19, 45, 71, 97, 123};
  for (std::size_t i = 0; i < at.size(); ++i) custom.Text(at[i], "CUSTOM " + std::to_string(i + 1));
  // The fifth text is replaced by one of full length, which covers the shorter text written by the
  // loop.
  custom.Text(123, std::string(25, 'Z'));
  const OrderCustomTexts t = GetOrderCustomTexts(custom.data());
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(t.Text[i].str(), "CUSTOM " + std::to_string(i + 1));
  EXPECT_EQ(t.Text[4].str(), std::string(25, 'Z'));
  // The buffer is cleared again, or bytes of the extras would remain and spoil the comparison.
  written.assign(StoreBlockSize, 0);
  PutOrderCustomTexts(written.data(), t);
  ExpectSameBytes(written, custom.Bytes, CustomTextsBlockBytes);

  // Discounts: code N's percentage at 19 + 6 (N - 1).
  ByteImage discounts(StoreBlockSize);
  discounts.Real(19, test::Real12_5);
  // Code 50 is the last, at 19 + 6 * 49 = 313, and is read back at index 49. The codes not filled
  // in read as 0.
  discounts.Real(19 + 6 * 49, test::Real7);
  const DiscountPercents d = GetDiscounts(discounts.data());
  EXPECT_EQ(d[0], 12.5);
  EXPECT_EQ(d[49], 7);
  EXPECT_EQ(d[1], 0);
  written.assign(StoreBlockSize, 0);
  PutDiscounts(written.data(), d);
  ExpectSameBytes(written, discounts.Bytes, DiscountsBlockBytes);
}

TEST(JobRecordsTest, ItemReadsAndWritesItsHandImage) {
  ByteImage b(OrderItemSize);
  b.Int32(0, 77);
  b.Text(4, "000042");
  b.Int16(17, 2);
  b.Bytes[19] = 1;  // a window
  b.Int32(20, 123);
  b.Bytes[24] = 1;
  b.Real(25, test::Real600);
  // The three texts are 41 bytes apart, a length and 40 characters, and the third is full: 31 + 3
  // * 41 = 154, where the style name starts.
  b.Text(31, "LOUNGE FRONT");
  b.Text(31 + 41, "WHITE");
  b.Text(31 + 82, std::string(40, 'L'));
  b.Text(154, "BESPOKE");
  // The window descriptor at 167: height, width, and its bins and batch at
  // +63, +65 and +67.
  b.Int32(167, 1200);
  b.Int32(171, 1100);
  // The window's offsets are counted from the start of its descriptor, so this one is byte 193 of
  // the item.
  b.Int16(167 + 26, 1);  // system choice
  b.Int16(167 + 63, 4);
  b.Int16(167 + 65, 6);
  b.Int32(167 + 67, 31);

  const OrderItem item = GetOrderItem(b.data());
  EXPECT_EQ(item.NextItem, 77);
  EXPECT_EQ(item.QuoteNo.str(), "000042");
  EXPECT_EQ(item.Quantity, 2);
  EXPECT_EQ(item.ItemKind, ItemWindow);
  EXPECT_EQ(item.DesignStart, 123);
  EXPECT_EQ(item.PriceKept, 1);
  EXPECT_EQ(item.UnitPrice, 600);
  EXPECT_EQ(item.ItemText[0].str(), "LOUNGE FRONT");
  EXPECT_EQ(item.ItemText[1].str(), "WHITE");
  EXPECT_EQ(item.ItemText[2].str(), std::string(40, 'L'));
  EXPECT_EQ(item.StyleName.str(), "BESPOKE");
  EXPECT_EQ(item.Window.Height, 1200);
  EXPECT_EQ(item.Window.Width, 1100);
  EXPECT_EQ(item.Window.SystemChoice, 1);
  EXPECT_EQ(item.Window.Bin1, 4);
  EXPECT_EQ(item.Window.Bin2, 6);
  EXPECT_EQ(item.Window.BatchNumber, 31);

  std::vector<uint8_t> written(OrderItemSize, 0xEE);
  PutOrderItem(written.data(), item);
  // The whole item is compared, so no byte may keep its 0xEE, not even those between the window's
  // fields that the image leaves zero.
  ExpectSameBytes(written, b.Bytes, OrderItemSize);
}

}  // namespace
}  // namespace kelvor
