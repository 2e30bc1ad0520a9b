/*
 * Overwrites a marker in a text with a percentage figure.
 */
#include "model/price_texts.h"

#include <cmath>

#include "foundation/text_convert.h"

namespace kelvor {

void PutPercentInText(std::string& text, double x, double y) {
  const std::size_t at = text.find('#');
  if (at == std::string::npos) return;
  const double percent = y > 0 ? x * 100 / y - 100 : 0;
  const std::string figure = RealToText(std::floor(percent + 0.5), 3, 0);
  // Pads a text that ends too soon: "Up #" grows to 6 characters for a 3-character figure.
  if (text.size() < at + figure.size()) text.resize(at + figure.size(), ' ');
  text.replace(at, figure.size(), figure);
}

}  // namespace kelvor
