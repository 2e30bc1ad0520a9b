#pragma once
// The discounts of the order being worked on: its percentage for each of the
// setup's discount codes, present only when the order carries its block of
// discounts. The calculation takes them off the stock prices while it costs
// a step of the order.
#include <array>

namespace kelvor {

// The discount codes an order's block holds.
constexpr int OrderDiscountCodes = 50;

struct OrderDiscountsState {
  bool HasOrderDiscounts = false;
  std::array<double, OrderDiscountCodes> Percent{};  // code N at Percent[N - 1]
};
extern OrderDiscountsState OrderDiscounts;

// No order discounts.
void ClearOrderDiscounts();

}  // namespace kelvor
