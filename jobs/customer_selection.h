#pragma once
// The way from a search to a customer and one of its quotes, orders or
// invoices: the search screen, the customer details with their discounts,
// the lists of the customer's jobs, and the job header screen. The customer
// being worked on is locked against the other stations.
#include <cstdint>
#include <string>

#include "foundation/counted_text.h"
#include "foundation/form_lines.h"
#include "foundation/pick_lists.h"

namespace kelvor {

enum SearchKind : uint8_t { SearchNone, SearchNames, SearchQuoteNo, SearchOrderNo, SearchInvoiceNo, SearchReference };

struct CustomerSelectionState {
  CountedText<30> Surname, FirstName, Company;
  CountedText<12> QuoteNo, OrderNo, InvoiceNo;
  CountedText<30> ClientRef;
  SearchKind Kind = SearchNone;
  CountedText<30> Value;
  // The customer whose record lock this station holds (0: none).
  int32_t LockedHeader = 0;
};
extern CustomerSelectionState CustomerSelection;

void InitCustomerSelection();

// The menu entry: the search, the customer and its jobs, until Esc on the
// search screen.
void CustomerAndJobRecords();

// The search screen; NewCustomer set when a new customer was asked for.
void SearchScreen(bool& newCustomer);
// The customers under every filled search name, sorted by name, each shown
// as its names and company; ids the header records.
void NameSearch(PickList& list);
// The order of the search value in the quote, order or invoice number tree
// becomes CurrentOrderRec (dialogs 77 to 79 when it is not there).
void NumberSearch();
// The orders under the client reference's key, picked from a list (dialog
// 80 when there are none).
void ReferenceSearch();
// The search kind and value of the search texts: the first filled of the
// client reference, invoice, order and quote numbers, else the names.
void ChooseSearch();
// "SELECT CUSTOMER RECORD" over the name search, with the new-customer
// entry when AllowNew; the customer chosen is read and current.
void SelectCustomerRecord(bool allowNew, bool& newCustomer);

// The customer details screen; answers the command code that ended it.
uint8_t CustomerDetailsScreen(bool newCustomer, bool& orderChosen);
// The customer's discounts (F6 of the customer screen).
void CustomerDiscountsScreen();
// The job's quotes (F4), orders (F8), invoices (F10) or client references
// (F12) in a list; the order chosen becomes CurrentOrderRec.
void SelectJobOrder(uint8_t code);

// The customer form: the 18 lines of the working header, and back.
void LoadCustomerForm(FormLineList& form);
void StoreCustomerForm(const FormLineList& form);

// The customer at Rec becomes current under this station's record lock:
// false (message box 240) when another station holds it. The lock of the
// customer current before is given back.
bool TakeCustomer(int32_t rec);
// The current customer's lock given back.
void ReleaseCustomer();

}  // namespace kelvor
