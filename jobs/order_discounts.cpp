/*
 * Holds the shared order discounts and resets them to none.
 */
#include "jobs/order_discounts.h"

namespace kelvor {

OrderDiscountsState OrderDiscounts;

void ClearOrderDiscounts() { OrderDiscounts = OrderDiscountsState{}; }

}  // namespace kelvor
